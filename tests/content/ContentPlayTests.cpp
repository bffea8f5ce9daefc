// Every story level, every arena with every fighter, and every enemy kind of the setup tables,
// played in the booted game: none may ask for a frame, texture or file the resource pack lacks.
#include "ArenaModeHelper.h"
#include "BotActor.h"
#include "ChooseDifficultyScreen.h"
#include "GameOverScreen.h"
#include "HUD.h"
#include "BotManager.h"
#include "StageCompleteScreen.h"
#include "VornPlayerInputMulti.h"
#include "InputHandler_Keyboard.h"
#include "InputManager.h"
#include "LevelManager.h"
#include "RestartManager.h"
#include "TitleScreen.h"
#include "VornAchievementsManager.h"
#include "VornActionDesc.h"
#include "VornActionTypes.h"
#include "VornActorDesc.h"
#include "VornGameManager.h"
#include "VornPlayer.h"
#include "VornAutoPlayer.h"
#include "VornBootedGame.h"
#include "VornTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

USING_NS_CC;

namespace
{
const float kFrame = vorntest::BootedGame::kFrame;

// Each test boots the whole game in a fresh home directory and drives it frame by frame; the
// helpers below play a level, return to the title and gather log lines about things the game could
// not find.
class ContentPlayTest : public ::testing::Test
{
protected:
    virtual void SetUp()
    {
        // Saved progress of earlier runs must not leak in.
        vorntest::BootedGame::useFreshHome("content-play-home");
        m_boot.forgetProgress = true;
        // If boot() fails fatally, the failure counts as fatal here too, and gtest then skips the
        // test body instead of running it against a half-booted game.
        ASSERT_NO_FATAL_FAILURE(m_boot.boot());
        // These pointers come from the booted game and stay valid only until TearDown shuts it
        // down.
        m_game = m_boot.game();
        m_keyboard = m_boot.keyboard();
    }
    virtual void TearDown() { m_boot.shutDown(); }

    TitleScreen* title() { return m_boot.title(); }
    void frames(int count) { m_boot.frames(count); }
    // Steps frames until done() answers true, giving up after `limit` frames (kPatience by
    // default), and tells whether done() came.
    bool stepUntil(const std::function<bool()>& done, int limit = vorntest::BootedGame::kPatience) { return m_boot.stepUntil(done, limit); }
    /** Levels a result screen offers on leaving are spent with Return, and the level-up left. */
    void answerLevelUp()
    {
        VornScreen* levelUp = m_game->getLevelUpScreen();
        // At most 60 presses, ten frames apart, so up to 600 frames; if the screen never hides,
        // the loop just ends without failing.
        for (int i = 0; i < 60 && levelUp->isVisible(); ++i)
        {
            m_boot.press(VornPlayerInputMulti::kKeyEnter);
            frames(10);
        }
    }

    /** Plays the named level from the title for `seconds`, then goes back to the title. */
    void play(const std::string& level, float seconds)
    {
        // The level name is attached to every failure raised inside this call, including the
        // assertions below.
        SCOPED_TRACE(level);
        m_game->onLevelChosen(level.c_str());
        // Choosing a level does not switch it at once, so this waits until the game reports the
        // level as its script; a failed ASSERT here returns only from play, and the caller goes
        // on.
        ASSERT_TRUE(stepUntil([this, &level] { return m_game->getLevelScript() == level; }));
        // Seconds become a truncated frame count; for example 3.0 seconds gives (int)(3.0 /
        // kFrame) frames.
        frames((int)(seconds / kFrame));
        // The level is under way: in play, with enemies sent in.
        EXPECT_FALSE(m_game->isPaused());
        // At least one enemy must be active at the end of the play time, not merely at some point
        // during it.
        EXPECT_GT(m_game->getBotManager()->getNumActiveBots(), 0);
    }
    void backToTitle()
    {
        m_game->quitToTitleScreen();
        // Waiting for the title to open lets the next onLevelChosen start from the title screen.
        ASSERT_TRUE(stepUntil([this] { return title()->isOpen(); }));
    }

    /** Every action of the descriptor, played one after another on the player. */
    void playEveryAction(VornActorDesc* desc)
    {
        VornPlayer* player = m_game->getPlayer();
        // Action types run from 0 up to but not including kVAT_MAX; each action plays by name and
        // gets 20 frames, so its animation is drawn and its frames are asked for.
        for (int type = 0; type < kVAT_MAX; ++type)
        {
            for (VornActionDesc* action : desc->getActionsForType(type))
            {
                player->doActionByName(action->getName().c_str());
                frames(20);
            }
        }
    }

    /** Every line the game logged about something it could not find, one per line. */
    std::string missing() const
    {
        std::ostringstream out;
        std::set<std::string> seen;
        // All lines logged since boot are scanned, so a single call at the end of a test covers
        // every level it played.
        for (const std::string& line : m_boot.log().lines())
        {
            // A line counts if it holds any of the three markers; the set drops repeats, so each
            // line appears once, in first-seen order, and the result stays empty when nothing
            // matched.
            if ((line.find("not found") != std::string::npos || line.find("cannot") != std::string::npos ||
                 line.find("ERROR") != std::string::npos) &&
                seen.insert(line).second)
            {
                out << line << "\n";
            }
        }
        return out.str();
    }

    /** The autoplayer plays until `done` or the time runs out; answers whether done came. */
    template <class Condition>
    bool autoplay(Condition done, float seconds)
    {
        // A new autoplayer each call, so it keeps no decisions between calls; it acts through the
        // keyboard handler.
        VornAutoPlayer player(m_game, m_keyboard, kFrame);
        for (int frame = 0; frame < (int)(seconds / kFrame); ++frame)
        {
            // done() is checked before each decision, so a condition that already holds returns
            // true without playing a frame.
            if (done())
            {
                // Keys are let go so none stays held into the screen that follows.
                player.releaseAll();
                return true;
            }
            player.decide(m_boot.frameCount());
            frames(1);
        }
        player.releaseAll();
        // A last check after the time budget, so a condition reached on the final frame still
        // counts.
        return done();
    }

    vorntest::BootedGame m_boot;
    VornGameManager* m_game = nullptr;
    InputHandler_Keyboard* m_keyboard = nullptr;
};
} // namespace

TEST_F(ContentPlayTest, EveryStoryLevelPlaysWithoutAMissingResource)
{
    LevelManager* levels = m_game->getLevelManager();
    ASSERT_NE(nullptr, levels);
    std::vector<std::string> names;
    CCObject* entry = nullptr;
    // Names are gathered before any level is played; each entry is cast to a dictionary without a
    // check, and its LevelName is read as a string.
    CCARRAY_FOREACH(levels->getLevels(), entry)
    {
        CCDictionary* level = static_cast<CCDictionary*>(entry);
        names.push_back(static_cast<CCString*>(level->objectForKey("LevelName"))->getCString());
    }
    // An empty list would otherwise pass with nothing played.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        // Each story level plays for 20 seconds and then returns to the title.
        play(name, 20.0f);
        backToTitle();
    }
    EXPECT_EQ("", missing());
}

TEST_F(ContentPlayTest, EveryArenaWithEveryFighterPlaysWithoutAMissingResource)
{
    ArenaModeHelper* arenas = title()->getArenaModeHelper();
    ASSERT_NE(nullptr, arenas);
    // At least two arenas and three fighters must be listed for the loops to mean anything.
    ASSERT_GE(arenas->getNumArenas(), 2);
    ASSERT_GE(arenas->getNumCharacters(), 3);
    for (int c = 0; c < arenas->getNumCharacters(); ++c)
    {
        std::string character = arenas->getCharacterType(c);
        SCOPED_TRACE(character);
        // The fighter's descriptor is loaded from "<character>.plist"; a null here stops this
        // test.
        VornActorDesc* desc = m_game->actorDescWithFile((character + ".plist").c_str());
        ASSERT_NE(nullptr, desc);
        for (int a = 0; a < arenas->getNumArenas(); ++a)
        {
            // The fighter is set again before each arena, ahead of choosing the level.
            m_game->getPlayer()->setPlayerDesc(character + ".plist");
            play(arenas->getArenaLevelName(a), 3.0f);
            // Every action is played in the first arena only; the other arenas are entered for
            // three seconds each.
            if (a == 0)
            {
                playEveryAction(desc);
            }
            backToTitle();
        }
        // The preview index wraps around; with three fighters and two arenas, previews 0, 1 and 0
        // are asked for.
        EXPECT_NE(nullptr, arenas->getArenaPreview(c % arenas->getNumArenas()));
    }
    EXPECT_EQ("", missing());
}

TEST_F(ContentPlayTest, EveryEnemyKindOfTheSetupTablePlaysEveryActionWithoutAMissingFrame)
{
    std::string table = vorntest::readFile(vorntest::sourcePath("Resources/character-setup-enemy.csv"));
    std::istringstream rows(table);
    std::string row;
    // The first line of the table is the header and is skipped.
    std::getline(rows, row);  // header
    // One arena is entered for a second, and then every enemy kind is played in it, one after
    // another, with no return to the title in between.
    play(title()->getArenaModeHelper()->getArenaLevelName(0), 1.0f);
    while (std::getline(rows, row))
    {
        // The name is the text before the first comma; a row with no comma is taken whole, and a
        // blank row or a row starting with a comma gives an empty name, which is skipped.
        std::string name = row.substr(0, row.find(','));
        if (name.empty())
        {
            continue;
        }
        SCOPED_TRACE(name);
        VornActorDesc* desc = m_game->actorDescWithFile((name + ".plist").c_str());
        ASSERT_NE(nullptr, desc);
        // The player takes on the enemy's descriptor, so the enemy's own actions and frames are
        // played through the player.
        m_game->getPlayer()->setDesc(desc);
        playEveryAction(desc);
    }
    backToTitle();
    EXPECT_EQ("", missing());
}

TEST_F(ContentPlayTest, TheAutoplayerFinishesTheStoryOnNormal)
{
    // A finished story asks for the difficulty: Normal.
    m_game->getAchievementsManager()->setAchievementProgress("achievement.grandor.completed_game_1", 1.0f);
    // Enter is held for two frames on the title and then released.
    m_keyboard->keyPressed(VornPlayerInputMulti::kKeyEnter);
    frames(2);
    m_keyboard->keyReleased(VornPlayerInputMulti::kKeyEnter);
    ChooseDifficultyScreen* difficulty = title()->getDifficultyScreen();
    ASSERT_NE(nullptr, difficulty);
    ASSERT_TRUE(stepUntil([difficulty] { return difficulty->isOpen(); }));
    // Normal is picked only once the screen reports itself open.
    difficulty->onNormal();

    LevelManager* levels = m_game->getLevelManager();
    StageCompleteScreen* complete = static_cast<StageCompleteScreen*>(m_game->getStageCompleteScreen());
    // The stage count is read once; stage i is expected to be the level at index i of the list.
    const unsigned int stages = levels->getLevels()->count();
    for (unsigned int stage = 0; stage < stages; ++stage)
    {
        std::string name = static_cast<CCString*>(
            static_cast<CCDictionary*>(levels->getLevels()->objectAtIndex(stage))->objectForKey("LevelName"))->getCString();
        SCOPED_TRACE(name);
        // Each stage must start on its own and be in play, after the previous one was continued.
        ASSERT_TRUE(stepUntil([this, &name] { return m_game->getLevelScript() == name && !m_game->isPaused(); }));
        EXPECT_EQ(kDifficulty_Normal, m_game->getStoryDifficultyLevel());
        // Knocked out, it takes a continue, as a player would.
        GameOverScreen* gameOver = static_cast<GameOverScreen*>(m_game->getGameOverScreen());
        int continues = 0;
        bool finished = false;
        // Up to 15 attempts of up to 240 seconds of autoplay each per stage; a game over ends an
        // attempt early and takes a continue.
        for (int attempt = 0; attempt < 15 && !finished; ++attempt)
        {
            // Both screens stop the autoplayer, but the stage counts as finished only when the
            // stage-complete screen is the one open.
            finished = autoplay([complete, gameOver] { return complete->isOpen() || gameOver->isOpen(); }, 240.0f) &&
                       complete->isOpen();
            if (gameOver->isOpen())
            {
                ++continues;
                frames(200);
                gameOver->onRestart();
                answerLevelUp();
                // After the restart and the level-up, play must resume with the game-over screen
                // hidden before the next attempt.
                ASSERT_TRUE(stepUntil([this, gameOver] { return !m_game->isPaused() && !gameOver->isVisible(); }));
            }
        }
        // The failure message records the level time, enemy counts, the player's state, position
        // and action, the bot manager's pause flag and the speech queue, to show where the run got
        // stuck.
        ASSERT_TRUE(finished) << "time " << m_game->getTimeInLevel() << ", enemies in play "
                              << m_game->getBotManager()->getNumActiveBots() << ", alive "
                              << m_game->getPlayer()->isAlive() << " at " << m_game->getPlayer()->getBasePosition().x << "," << m_game->getPlayer()->getBasePosition().y << " action " << (m_game->getPlayer()->getAction() ? m_game->getPlayer()->getAction()->getName() : "") << ", queued " << m_game->getBotManager()->getNumQueuedBots() << ", bots paused " << m_game->getBotManager()->isPaused() << " speech " << m_game->getHUD()->getSpeechQueue()->count();
        printf("%s: %.0f s, %d continues\n", name.c_str(), m_game->getTimeInLevel(), continues);
        // 200 frames pass on the result screen before it is continued, as with the game-over
        // screen.
        frames(200);
        complete->onContinue();
        answerLevelUp();
    }
    // After the last stage the story is complete and the game is back at the title.
    ASSERT_TRUE(stepUntil([this] { return title()->isOpen(); }));
    // The achievement name ends in the stage count; five stages would ask for
    // "..._completed_level_5".
    EXPECT_TRUE(m_game->getAchievementsManager()->isAchievementUnlocked(
        ("achievement.grandor.completed_level_" + std::to_string(stages)).c_str()));
    EXPECT_EQ("", missing());
}
