#include "ArenaModeHelper.h"
#include "TitleScreen.h"
#include "VornBootedGame.h"
#include "VornGameManager.h"
#include "VornPlayerInputMulti.h"
#include "VornTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

USING_NS_CC;

namespace
{
/** The shipped file's opening comment lines: what is left when a cut falls before its code. */
std::string openingComments(const std::string& file)
{
    std::istringstream in(vorntest::readFile(vorntest::sourcePath("Resources/" + file)));
    std::string kept;
    std::string line;
    while (std::getline(in, line) && (line.empty() || line.compare(0, 2, "--") == 0))
    {
        kept += line + "\n";
    }
    return kept;
}

/** The game's resources with one file written over; the rest are the shipped ones. */
std::string resourcesWith(const std::string& file, const std::string& contents)
{
    const std::string copy = vorntest::resourcesWithout(file, "damaged-resources");
    vorntest::writeFile(copy + "/" + file, contents);
    return copy;
}

bool inPlay(VornGameManager* game, const std::string& level)
{
    return game->getLevelScript() == level && !game->isPaused() && game->getGameLayer()->isVisible();
}
} // namespace

// A script emptied or cut before its first line of code runs without a Lua error and leaves its
// enemies or its level with nothing to do. The log names the file, and the game plays on.
TEST(DamagedFiles, AScriptWithNoCodeLeftIsNamedAndTheGamePlaysOn)
{
    const struct
    {
        const char* file;
        std::string contents;
        bool arena;  ///< played in the first arena rather than the first stage
        const char* logged;
    } cases[] = {
        { "bot-brawler.lua", "", false, "VornActorDesc::runBotEngine - enemy script 'bot-brawler.lua' is empty" },
        { "bot-heavy.lua", "\n\n", false, "VornActorDesc::runBotEngine - enemy script 'bot-heavy.lua' is empty" },
        { "bot-kicker.lua", openingComments("bot-kicker.lua"), false,
          "VornActorDesc::runBotEngine - enemy script 'bot-kicker.lua' is empty" },
        { "common.lua", "", false, "ERROR: The common level script common.lua is empty" },
        { "level-1-street.lua", openingComments("level-1-street.lua"), false,
          "ERROR: The level script level-1-street.lua is empty" },
        { "arena-rooftop.lua", openingComments("arena-rooftop.lua"), true,
          "ERROR: The level script arena-rooftop.lua is empty" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        vorntest::BootedGame::useFreshHome("damaged-files");
        vorntest::BootedGame boot;
        boot.forgetProgress = true;
        boot.resourceDirectory = resourcesWith(c.file, c.contents);
        ASSERT_NO_FATAL_FAILURE(boot.boot());
        VornGameManager* game = boot.game();
        std::string level = "level-1-street";
        if (c.arena)
        {
            ArenaModeHelper* arenas = ArenaModeHelper::sharedArenaModeHelper();
            ASSERT_NE(nullptr, arenas);
            arenas->setCurrentArenaIndex(0);
            level = arenas->getArenaLevelName(0);
            game->onLevelChosen(level.c_str());
            boot.title()->onClosed();
        }
        else
        {
            boot.press(VornPlayerInputMulti::kKeyEnter);
        }
        EXPECT_TRUE(boot.stepUntil([game, &level] { return inPlay(game, level); })) << "never got into " << level;
        boot.frames(120);
        EXPECT_TRUE(inPlay(game, level));
        EXPECT_TRUE(boot.log().contains(c.logged)) << boot.problems();
        boot.shutDown();
    }
    CCFileUtils::sharedFileUtils()->setResourceDirectory(vorntest::sourcePath("Resources").c_str());
}
