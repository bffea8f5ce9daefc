#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "InputHandler_DesktopGamepad.h"
#include "InputHandler_Keyboard.h"
#include "InputManager.h"
#include "TitleScreen.h"
#include "VornBootedGame.h"
#include "VornGameManager.h"
#include "VornPlayer.h"
#include "VornPlayerInputMulti.h"

#include <SDL.h>
#include <gtest/gtest.h>

USING_NS_CC;

namespace
{
/** The booted game with pads plugged in and pulled out through SDL, as a person does it. */
class PadFlowTest : public ::testing::Test
{
protected:
    virtual void SetUp()
    {
        m_boot.forgetProgress = true;
        ASSERT_NO_FATAL_FAILURE(m_boot.boot());
        m_game = m_boot.game();
        m_pads = static_cast<InputHandler_DesktopGamepad*>(
            InputManager::sharedInputManager()->getHandlerWithName("DesktopGamepadHandler"));
        ASSERT_NE(nullptr, m_pads);
    }
    virtual void TearDown()
    {
        pullOut();
        m_boot.shutDown();
    }

    /** A pad SDL knows the layout of; fails the test when it is not picked up. */
    void plugIn()
    {
        m_index = vorntest::attachVirtualPad("Virtual Brawl Pad");
        ASSERT_GE(m_index, 0) << SDL_GetError();
        ASSERT_TRUE(m_boot.stepUntil([this] { return m_pads->getDeviceCount() == 1; }, 30));
        m_pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(m_index));
        ASSERT_NE(nullptr, m_pad);
    }
    void pullOut()
    {
        if (m_index >= 0)
        {
            SDL_JoystickDetachVirtual(m_index);
            m_index = -1;
            m_pad = nullptr;
            m_boot.frames(2);
        }
    }
    void hold(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(m_pad, button, down ? 1 : 0);
        m_boot.frames(2);
    }
    void tap(SDL_GameControllerButton button)
    {
        hold(button, true);
        hold(button, false);
        m_boot.frames(10);
    }
    CCMenuItem* focus() { return CCMenuGamepadInputDispatcher::sharedDispatcher()->getFocusMenuItem(0); }
    VornPlayer* player() { return m_game->getPlayer(); }
    bool inPlay() { return !m_game->isPaused() && m_game->getGameLayer()->isVisible(); }
    /** Whether the player walks while the button is held. */
    bool walks(SDL_GameControllerButton button, float direction)
    {
        float from = player()->getBasePosition().x;
        hold(button, true);
        bool moved = m_boot.stepUntil([&] { return (player()->getBasePosition().x - from) * direction > 8.0f; }, 120);
        hold(button, false);
        m_boot.frames(10);
        return moved;
    }

    vorntest::BootedGame m_boot;
    VornGameManager* m_game = nullptr;
    InputHandler_DesktopGamepad* m_pads = nullptr;
    int m_index = -1;
    SDL_Joystick* m_pad = nullptr;
};
} // namespace

TEST_F(PadFlowTest, APadPluggedInAtTheTitleOrMidStageAndPulledOutWhileHeld)
{
    // Plugged in at the title: the D-pad moves through the menu and A chooses.
    ASSERT_NO_FATAL_FAILURE(plugIn());
    CCMenuItem* story = focus();
    ASSERT_NE(nullptr, story);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(story, focus());
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(story, focus());
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(m_boot.stepUntil([this] { return m_game->getLevelScript() == "level-1-street" && inPlay(); }));

    // The fighter walks and strikes on it.
    EXPECT_TRUE(walks(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1.0f));
    int attempted = player()->getAttacksAttempted();
    tap(SDL_CONTROLLER_BUTTON_X);
    m_boot.frames(30);
    EXPECT_GT(player()->getAttacksAttempted(), attempted);

    // Pulled out while walking: he stops, and the keys play on.
    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    m_boot.frames(20);
    pullOut();
    ASSERT_EQ(0, m_pads->getDeviceCount());
    m_boot.frames(20);
    float stoppedAt = player()->getBasePosition().x;
    m_boot.frames(30);
    EXPECT_NEAR(stoppedAt, player()->getBasePosition().x, 0.5f) << "he walks on with the pad gone";
    EXPECT_TRUE(inPlay());
    m_boot.keyboard()->keyPressed(VornPlayerInputMulti::kKeyRight);
    m_boot.frames(40);
    m_boot.keyboard()->keyReleased(VornPlayerInputMulti::kKeyRight);
    m_boot.frames(10);
    EXPECT_GT(player()->getBasePosition().x, stoppedAt + 8.0f);

    // Plugged in again mid-stage: it walks him at once, and Start pauses and resumes.
    ASSERT_NO_FATAL_FAILURE(plugIn());
    EXPECT_TRUE(walks(SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1.0f));
    tap(SDL_CONTROLLER_BUTTON_START);
    m_boot.frames(30);
    EXPECT_TRUE(m_game->isPaused());
    tap(SDL_CONTROLLER_BUTTON_START);
    m_boot.frames(30);
    EXPECT_TRUE(inPlay());
    EXPECT_EQ("", m_boot.problems());
}
