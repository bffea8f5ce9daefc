/*
 * Boots the whole game in-process and drives it frame by frame for tests. boot() clears any
 * earlier run, pushes an autorelease pool, points the file utilities at the resources, seeds rand,
 * starts log capture and runs the game scene, then steps until the title is open. shutDown()
 * purges the director and pops that pool, so boot and shutDown pair up and a game can be booted
 * again. Frames are fixed steps of kFrame; stepUntil, press and afterFrame all go through frame().
 */
#include "VornBootedGame.h"

#include "VornAchievementsManager.h"
#include "InputHandler_Keyboard.h"
#include "InputManager.h"
#include "RestartManager.h"
#include "SystemManager.h"
#include "TitleScreen.h"
#include "VornGameManager.h"
#include "VornRecordingSystemHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

USING_NS_CC;

namespace vorntest
{
const float BootedGame::kFrame = 1.0f / 60.0f;
// 1200 frames at 1/60 s each is twenty seconds.
const int BootedGame::kPatience = 1200;

void BootedGame::useFreshHome(const std::string& name)
{
    // What the store holds goes to the folder it came from, not into the fresh one.
    CCUserDefault::purgeSharedUserDefault();
    // makeTempDir builds under the current XDG_DATA_HOME, so with it unset, names "a" then "b"
    // give /tmp/tmp-a, then /tmp/tmp-a/tmp-b.
    setenv("XDG_DATA_HOME", makeTempDir(name).c_str(), 1);
}

void BootedGame::boot()
{
    // Booting an already booted game first tears the old one down.
    shutDown();
    CCPoolManager::sharedPoolManager()->push();
    // Set before the fatal asserts below, so a boot that fails part way is still torn down by
    // shutDown.
    m_booted = true;
    // Frames count from the boot, so a game booted again plays to the same beat.
    m_frame = 0;
    const std::string resources = resourceDirectory.empty() ? sourcePath("Resources") : resourceDirectory;
    CCFileUtils::sharedFileUtils()->setResourceDirectory(resources.c_str());
    CCDirector::sharedDirector()->setWinSize(CCSize(windowWidth, windowHeight));
    // VORN_PLAY_SEED plays the same run with other dice, to look for faults one seed hides.
    const char* seed = getenv("VORN_PLAY_SEED");
    // Without the variable the seed is 1, so plain runs repeat.
    srand(seed && *seed ? (unsigned)atoi(seed) : 1u);
    m_log = new LogCapture();
    if (forgetProgress)
    {
        CCUserDefault::sharedUserDefault()->setStringForKey("UserControls", "");
    }
    m_game = new VornGameManager();
    ASSERT_TRUE(m_game->initVornGameManager());
    if (forgetProgress)
    {
        m_game->getAchievementsManager()->resetAllAchievements();
        m_game->getRestartManager()->setHasCheckpoint(false);
    }
    CCDirector::sharedDirector()->runWithScene(m_game);
    // The director's runWithScene keeps the scene, so this reference is dropped.
    m_game->release();
    m_system = new RecordingSystemHandler();
    m_game->getSystemManager()->setHandler(m_system);
    m_system->release();
    m_keyboard = static_cast<InputHandler_Keyboard*>(
        InputManager::sharedInputManager()->getHandlerWithName("KeyboardHandler"));
    ASSERT_NE(nullptr, m_keyboard);
    ASSERT_TRUE(stepUntil([this] { return title() && title()->isOpen(); })) << "the title never opened";
}

void BootedGame::shutDown()
{
    if (!m_booted)
    {
        return;
    }
    // The director goes first, so what it autoreleases while tearing down still drains with the
    // pool pushed in boot().
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
    delete m_log;
    m_log = nullptr;
    // These were released to the game and are only borrowed, so they are cleared, not deleted.
    m_game = nullptr;
    m_keyboard = nullptr;
    m_system = nullptr;
    m_booted = false;
}

TitleScreen* BootedGame::title() const
{
    return m_game ? dynamic_cast<TitleScreen*>(m_game->getTitleScreen()) : nullptr;
}

void BootedGame::frame()
{
    CCDirector::sharedDirector()->step(kFrame);
    // Counted before afterFrame, so the hook sees 1 on the first frame.
    ++m_frame;
    if (afterFrame)
    {
        afterFrame(m_frame);
    }
}

void BootedGame::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        frame();
    }
}

bool BootedGame::stepUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        // Checked before each step: with limit 0 or an already true condition no frame is stepped;
        // otherwise at most limit frames, then one last check.
        if (done())
        {
            return true;
        }
        frame();
    }
    return done();
}

void BootedGame::press(int code)
{
    m_keyboard->keyPressed(code);
    // Each state is held across two frame steps, so the game sees the key down and then up.
    frames(2);
    m_keyboard->keyReleased(code);
    frames(2);
}

std::string BootedGame::problems() const
{
    std::ostringstream out;
    std::set<std::string> seen;
    // Needs a booted game, as m_log is null otherwise.
    for (const std::string& line : m_log->lines())
    {
        // The set keeps each distinct problem line once, in the order it first appeared.
        if (CCLogIsProblem(line.c_str()) && seen.insert(line).second)
        {
            out << line << "\n";
        }
    }
    return out.str();
}
} // namespace vorntest
