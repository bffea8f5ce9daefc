// Each menu screen drawn through the software renderer at the design size.
#include "ArenaCompleteScreen.h"
#include "ArenaManager.h"
#include "ArenaModeHelper.h"
#include "ChooseDifficultyScreen.h"
#include "GameOverScreen.h"
#include "HighScoreManager.h"
#include "HighScoreTable.h"
#include "MenuScreenFixture.h"
#include "ResultScreenDoubles.h"
#include "PauseScreen.h"
#include "StageCompleteScreen.h"
#include "VornActorDesc.h"
#include "VornPlayer.h"

USING_NS_CC;

namespace
{
const Uint8* pixelAt(SDL_Surface* frame, int x, int y)
{
    // The y coordinate counts up from the bottom row of the surface, so for a 340-row frame y =
    // 172 reads row 167; x * 4 takes four bytes per pixel.
    return (const Uint8*)frame->pixels + (frame->h - 1 - y) * frame->pitch + x * 4;
}
} // namespace

class MenuScreenRenderTest : public RenderedMenuScreenTest
{
protected:
    virtual void SetUp()
    {
        RenderedMenuScreenTest::SetUp();
        CCUserDefault* store = CCUserDefault::sharedUserDefault();
        // The points are stored under jors_RPG_0 to jors_RPG_3 before the actor description is
        // loaded, so the loadRPGPoints call below reads these values and not a leftover save.
        const int points[kRPG_MAX] = { 4, 6, 2, 3 };
        for (int i = 0; i < kRPG_MAX; ++i)
        {
            store->setIntegerForKey(("jors_RPG_" + std::to_string(i)).c_str(), points[i]);
        }
        store->setIntegerForKey("jors_XPPoints", 60);
        store->setIntegerForKey("jors_XPPointsSinceUpgrade", 0);
        m_desc = m_game->actorDescWithFile("jors.plist");
        ASSERT_NE(nullptr, m_desc);
        m_desc->loadRPGPoints();
    }

    /** Draws the current frame, writes it and checks the panel's middle is drawn over the dimmed game. */
    void capture(const char* name)
    {
        // 150 steps of 1/60 s give the screen 2.5 s of game time before the picture is read back.
        SDL_Surface* frame = drawFrame(name, 150, "menu-screens");
        ASSERT_NE(nullptr, frame);
        // The panel's dark violet, not the black of the dimmed, empty game.
        const Uint8* middle = pixelAt(frame, 240, 172);
        // The point (240, 172) lies near the centre of the 480x340 frame.
        EXPECT_GT(middle[2], 20) << name;
        // The corners stay outside the panel.
        EXPECT_LT(pixelAt(frame, 4, 4)[2], 20) << name;
        SDL_FreeSurface(frame);
    }

    VornActorDesc* m_desc = NULL;
};

TEST_F(MenuScreenRenderTest, EveryMenuScreenDraws)
{
    // Each screen is opened, captured and hidden before the next one is added, so every picture
    // shows one panel.
    PauseScreen* pause = addScreen(PauseScreen::create());
    ASSERT_NE(nullptr, pause);
    pause->open();
    capture("pause-screen");
    pause->hide();

    ChooseDifficultyScreen* difficulty = addScreen(ChooseDifficultyScreen::create());
    ASSERT_NE(nullptr, difficulty);
    difficulty->show(NULL, NULL);
    capture("choose-difficulty");
    difficulty->hide();

    ShownGameOver* over = addScreen(ShownGameOver::create());
    ASSERT_NE(nullptr, over);
    over->desc = m_desc;
    over->setScore(NULL, 12870);
    over->open();
    capture("game-over-screen-new");
    over->hide();

    ShownStageComplete* complete = addScreen(ShownStageComplete::create());
    ASSERT_NE(nullptr, complete);
    complete->desc = m_desc;
    complete->open();
    capture("stage-complete");
    complete->hide();
}

TEST_F(MenuScreenRenderTest, ArenaResultsDraw)
{
    // This uses the arena results screen the game built itself; the fixture removes only the
    // pause, game-over and stage-complete screens.
    ArenaCompleteScreen* results = dynamic_cast<ArenaCompleteScreen*>(m_game->getArenaCompleteScreen());
    ASSERT_NE(nullptr, results);
    // The helper is made with new, so the test owns it and releases it at the end; index 0 selects
    // the arena whose table receives the earlier score.
    ArenaModeHelper* arenas = new ArenaModeHelper();
    ASSERT_TRUE(arenas->init());
    arenas->setCurrentArenaIndex(0);
    m_game->getHighScoreManager()->getTable("arena-rooftop-scores")->addScore("Local", 61250);
    VornPlayer* player = m_game->getPlayer();
    player->setDesc(m_desc);
    // The arena manager and player figures are set before showResults reads them; here 31 of 40
    // attacks hit.
    m_game->getArenaManager()->setTimeElapsed(185.4f);
    m_game->getArenaManager()->setTasksCompleted(4);
    player->setScore(48250);
    player->setKOs(23);
    player->setAttacksAttempted(40);
    player->setAttacksHitSomething(31);
    results->showResults(player);
    capture("arena-complete");
    results->hide();
    arenas->release();
}
