#include "BotActor.h"
#include "BotManager.h"
#include "VornActorDesc.h"
#include "VornActionTypes.h"
#include "InputHandler_Keyboard.h"
#include "VornGameManager.h"
#include "VornPlayer.h"
#include "VornPlayerInputMulti.h"
#include "VornBootedGame.h"

#include <gtest/gtest.h>

#include <algorithm>

USING_NS_CC;

// The first stage as the program plays it, with the shipped enemy script: the thugs come and
// fight, their blows land on a player standing idle and on one tapping kick as fast as the keys
// allow with his back to them (a kick is not a shield), and nothing they do logs an error.
TEST(BrawlerStoryTest, TheStreetThugsFightThePlayerWithoutAScriptError)
{
    for (bool kicking : { false, true })
    {
        SCOPED_TRACE(kicking ? "tapping kick" : "standing idle");
        vorntest::BootedGame boot;
        boot.forgetProgress = true;
        ASSERT_NO_FATAL_FAILURE(boot.boot());
        VornGameManager* game = boot.game();
        boot.press(VornPlayerInputMulti::kKeyEnter);
        boot.stepUntil([game] { return game->getLevelScript() == "level-1-street"; });
        ASSERT_EQ("level-1-street", game->getLevelScript());
        VornPlayer* player = game->getPlayer();
        ASSERT_NE(nullptr, player);
        float full = player->getHealth();
        if (kicking)
        {
            // Turned away from the way the thugs come, so his kicks never stop them.
            boot.press(VornPlayerInputMulti::kKeyLeft);
        }

        int mostBots = 0;
        for (int i = 0; i < (int)(20.0f / vorntest::BootedGame::kFrame); ++i)
        {
            if (kicking)
            {
                // Down on one frame, up on the next.
                if (i % 2 == 0)
                {
                    boot.keyboard()->keyPressed('d');
                }
                else
                {
                    boot.keyboard()->keyReleased('d');
                }
            }
            boot.frame();
            mostBots = std::max(mostBots, game->getBotManager()->getNumActiveBots());
        }
        EXPECT_GT(mostBots, 0);
        EXPECT_LT(player->getHealth(), full);
        for (const std::string& line : boot.log().lines())
        {
            EXPECT_EQ(std::string::npos, line.find("ERROR")) << line;
        }
    }
}

// Two thugs side by side walking into the dazed player reach him on the same frame: one of them
// takes the hold. Both used to take it, and the one the player was not bound to stood holding
// nobody, his knees landing on whoever stood there.
TEST(BrawlerStoryTest, TwoThugsReachingTheDazedPlayerAtOnceGiveOneHold)
{
    vorntest::BootedGame boot;
    boot.forgetProgress = true;
    ASSERT_NO_FATAL_FAILURE(boot.boot());
    VornGameManager* game = boot.game();
    boot.press(VornPlayerInputMulti::kKeyEnter);
    ASSERT_TRUE(boot.stepUntil([game] { return game->getLevelScript() == "level-1-street" && !game->isPaused(); }));
    VornPlayer* player = game->getPlayer();
    VornActorDesc* thug = game->actorDescWithFile("street-thug.plist");
    ASSERT_NE(nullptr, thug);
    BotManager* bots = game->getBotManager();
    const CCPoint at = player->getBasePosition();
    for (int i = 0; i < 2; ++i)
    {
        bots->addBotToSpawnQueue(thug, CCRect(at.x + 40.0f, at.y, 0, 0), 0.0f);
    }
    ASSERT_TRUE(boot.stepUntil([bots] { return bots->getNumActiveBots() == 2; }));
    // Side by side, a hair apart in depth, facing him as he stands dazed.
    std::vector<BotActor*> pair(bots->getActiveBots().begin(), bots->getActiveBots().end());
    for (size_t i = 0; i < pair.size(); ++i)
    {
        pair[i]->setBasePosition(CCPoint(at.x + 30.0f, at.y + 0.5f * i));
    }

    int mostHolding = 0;
    for (int frame = 0; frame < 60 * 12; ++frame)
    {
        // Dazed again whenever he stands free, so the pair keeps walking into him.
        if (player->isAlive() && player->isStanding() && !player->isActionTypeOf(kVAT_Grabbed, true) &&
            !player->isActionTypeOf(kVAT_Stunned, true))
        {
            player->doAction(kVAT_Stunned, false);
        }
        boot.frame();
        int holding = 0;
        for (BotActor* bot : pair)
        {
            holding += bot->isActionTypeOf(kVAT_Grab, true) ? 1 : 0;
        }
        mostHolding = std::max(mostHolding, holding);
    }
    EXPECT_GT(mostHolding, 0) << "no thug took hold of the dazed player";
    EXPECT_EQ(1, mostHolding);
}
