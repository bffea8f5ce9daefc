// The level-up, controls and things-I-like screens drawn through the software renderer at the
// design size.
#include "LevelUpScreen.h"
#include "MenuScreenFixture.h"
#include "RPGWidget.h"
#include "RemapControlsScreen.h"
#include "ThingsILikeScreen.h"
#include "TitleScreen.h"
#include "VornControllerConfigScreen.h"
#include "platform/CCGamepadDispatcher.h"
#include "VornActorDesc.h"

USING_NS_CC;

class ControlScreensRenderTest : public RenderedMenuScreenTest
{
protected:
    virtual void SetUp()
    {
        // The stored controls are set before the fixture's own setup runs, so each test starts
        // from the same saved value whatever an earlier test wrote.
        CCUserDefault::sharedUserDefault()->setStringForKey("UserControls", "");
        RenderedMenuScreenTest::SetUp();
    }

    /** Draws the current frame, writes it and checks a panel covers the middle. */
    void capture(const char* name)
    {
        SDL_Surface* frame = drawFrame(name, 60, "control-screens");
        ASSERT_NE(nullptr, frame);
        int lit = 0;
        const Uint8* pixels = (const Uint8*)frame->pixels;
        // Every fourth pixel is sampled over x 120 to 359 and y 100 to 239, which gives 60 by 35,
        // or 2100 samples. The check below needs more than 100 of them lit.
        for (int y = 100; y < 240; y += 4)
        {
            for (int x = 120; x < 360; x += 4)
            {
                // Each row starts at y times the surface pitch, and each pixel takes 4 bytes. A
                // pixel counts as lit when any of its first three channels is above 40.
                const Uint8* p = pixels + y * frame->pitch + x * 4;
                lit += (p[0] > 40 || p[1] > 40 || p[2] > 40) ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 100) << name;
        SDL_FreeSurface(frame);
    }
};

TEST_F(ControlScreensRenderTest, EachScreenDraws)
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    const int points[kRPG_MAX] = { 4, 6, 2, 3 };
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        // These keys are written before loadRPGPoints, which reads them into the descriptor. For
        // example, index 0 gets 4 points under "jors_RPG_0".
        store->setIntegerForKey(("jors_RPG_" + std::to_string(i)).c_str(), points[i]);
    }
    store->setIntegerForKey("jors_XPPointsSinceUpgrade", 0);
    VornActorDesc* desc = m_game->actorDescWithFile("jors.plist");
    ASSERT_NE(nullptr, desc);
    desc->loadRPGPoints();
    // The XP is the current level's maximum plus the next level's maximum plus one, so it runs one
    // point past both thresholds.
    desc->setXPPoints(desc->getMaxXPPoints(desc->getXPLevel()) + desc->getMaxXPPoints(desc->getXPLevel() + 1) + 1);

    // The manager returns the screen through a more general type. A null result here means the
    // screen is not a LevelUpScreen.
    LevelUpScreen* levelUp = dynamic_cast<LevelUpScreen*>(m_game->getLevelUpScreen());
    ASSERT_NE(nullptr, levelUp);
    RPGWidget* owner = RPGWidget::create(NULL);
    levelUp->show(owner, NULL, desc);
    levelUp->onPower();
    capture("level-up");
    levelUp->hide();

    RemapControlsScreen* remap = addScreen(RemapControlsScreen::create());
    ASSERT_NE(nullptr, remap);
    remap->open();
    stepFrames(30, 1.0f / 60.0f);
    remap->startRemap();
    // Two frames after startRemap let the remap state reach the drawn frame before the capture.
    stepFrames(2, 1.0f / 60.0f);
    capture("desktop-controller-config");
    remap->hide();
    remap->stopRemap();

    ThingsILikeScreen* things = addScreen(ThingsILikeScreen::create());
    ASSERT_NE(nullptr, things);
    things->open();
    capture("things-i-like");
    things->hide();

    // The title's more panel offers both screens on the desktop and opens them.
    TitleScreen* title = new TitleScreen();
    ASSERT_TRUE(title->initScreen());
    m_game->addChild(title, 10);
    // The title's parent now holds it, so this release leaves the title alive for as long as it
    // stays a child.
    title->release();
    title->open();
    // Ninety frames at 1/30 second come to three seconds, which lets the title's opening settle
    // before the more panel is opened.
    stepFrames(90, 1.0f / 30.0f);
    title->onOpenMore();
    capture("title-more");
    EXPECT_TRUE(title->getThingsILikeScreen() != NULL);
    ASSERT_NE(nullptr, title->getRemapControlsScreen());
    title->onShowThingsILike();
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_TRUE(title->getThingsILikeScreen()->isOpen());
    title->getThingsILikeScreen()->close();
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_FALSE(title->getThingsILikeScreen()->isVisible());
    title->onOpenControlsMenu();
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_TRUE(title->getRemapControlsScreen()->isOpen());
    title->onCloseControlsMenu();
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_FALSE(title->getRemapControlsScreen()->isVisible());
}

TEST_F(ControlScreensRenderTest, ThePadSetUpMidSequenceAndTheArenaFighterPageDraw)
{
    VornControllerConfigScreen* pad = addScreen(VornControllerConfigScreen::create());
    ASSERT_NE(nullptr, pad);
    pad->open();
    stepFrames(30, 1.0f / 60.0f);
    pad->onRemapButtons();
    // Buttons 0 to 11 are pressed in turn on one pad while remapping is under way, so the capture
    // shows the screen partway through its sequence.
    for (int button = 0; button < 12; ++button)
    {
        CCDirector::sharedDirector()->getGamepadDispatcher()->dispatchButton(true, button, 1, 0x2ab3c4d5);
    }
    capture("android-controller-config");
    pad->hide();

    TitleScreen* title = new TitleScreen();
    ASSERT_TRUE(title->initScreen());
    m_game->addChild(title, 10);
    title->release();
    title->open();
    stepFrames(90, 1.0f / 30.0f);
    title->onOpenArenas();
    capture("title-arena-fighters");
}
