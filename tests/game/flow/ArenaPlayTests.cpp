// Arena matches in the game booted as the program boots it, started from the title by keys and
// played through the keyboard.
#include "ArenaManager.h"
#include "ArenaModeHelper.h"
#include "ArenaTaskInstance.h"
#include "ArenaTask_ReachCombo.h"
#include "ArenaTasksScreen.h"
#include "CCLabelBMFont.h"
#include "CCSprite.h"
#include "HUD.h"
#include "TitleScreen.h"
#include "VornAutoPlayer.h"
#include "VornBootedGame.h"
#include "VornGameManager.h"
#include "VornGameTypes.h"
#include "VornNodeBounds.h"
#include "VornPlayer.h"
#include "VornPlayerInputMulti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

USING_NS_CC;

namespace
{
typedef std::pair<CCSprite*, CCSprite*> Bar;  ///< a task bar's fill and the frame drawn behind it

/** The task bars under `root`: each fill sits in a holder beside its frame. */
void collectBars(CCNode* root, std::vector<Bar>* bars)
{
    CCObject* child = NULL;
    CCARRAY_FOREACH(root->getChildren(), child)
    {
        CCNode* node = static_cast<CCNode*>(child);
        CCSprite* frame = NULL;
        CCObject* sibling = NULL;
        CCARRAY_FOREACH(root->getChildren(), sibling)
        {
            frame = frame ? frame : dynamic_cast<CCSprite*>(sibling);
        }
        bool holder = dynamic_cast<CCSprite*>(node) == NULL && dynamic_cast<CCLabelBMFont*>(node) == NULL &&
                      node->getChildrenCount() == 1;
        CCSprite* fill = holder ? dynamic_cast<CCSprite*>(node->getChildren()->objectAtIndex(0)) : NULL;
        if (fill && frame)
        {
            bars->push_back(Bar(fill, frame));
            continue;
        }
        collectBars(node, bars);
    }
}

/** The texts a player can read under `root` now: shown labels not shrunk to nothing. */
void collectReadable(CCNode* root, std::set<std::string>* texts)
{
    CCObject* child = NULL;
    CCARRAY_FOREACH(root->getChildren(), child)
    {
        CCNode* node = static_cast<CCNode*>(child);
        CCLabelBMFont* label = dynamic_cast<CCLabelBMFont*>(node);
        if (label == NULL)
        {
            collectReadable(node, texts);
        }
        else if (vorntest::isShown(label) && vorntest::worldBox(label).size.width > 1.0f && label->getString()[0] != '\0')
        {
            texts->insert(label->getString());
        }
    }
}

class ArenaPlayTest : public ::testing::Test
{
protected:
    virtual void SetUp()
    {
        m_boot.forgetProgress = true;
        ASSERT_NO_FATAL_FAILURE(m_boot.boot());
        m_game = m_boot.game();
    }
    virtual void TearDown() { m_boot.shutDown(); }

    /** Arena on the title, then the first fighter and the first arena as offered, by Return. */
    void startFirstArenaByKeys()
    {
        TitleScreen* title = m_boot.title();
        ASSERT_TRUE(m_boot.stepUntil([title] { return title->isOpen() && !title->isTimelineRunning(); }));
        m_boot.press(VornPlayerInputMulti::kKeyDown);
        for (int page = 0; page < 3; ++page)
        {
            m_boot.press(VornPlayerInputMulti::kKeyEnter);
            ASSERT_TRUE(m_boot.stepUntil([title] { return !title->isTimelineRunning(); }));
        }
        const std::string level = ArenaModeHelper::sharedArenaModeHelper()->getArenaLevelName(0);
        ASSERT_TRUE(m_boot.stepUntil([this, &level] { return m_game->getLevelScript() == level && !m_game->isPaused(); }));
    }

    vorntest::BootedGame m_boot;
    VornGameManager* m_game = nullptr;
};
} // namespace

// A knock-down breaks the player's combo: a combo task starts over from none, its bar empty inside
// its frame, not drawn backwards out of the frame's left end until the counter clears.
TEST_F(ArenaPlayTest, AComboTaskBrokenByAKnockDownStartsOverWithItsBarInsideItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(startFirstArenaByKeys());
    ArenaManager* arena = m_game->getArenaManager();
    ArenaTasksScreen* list = m_game->getHUD()->getArenaTasksScreen();
    VornPlayer* player = m_game->getPlayer();

    // The combo task on the list, in the slot a draw gave it or else in the first one.
    ArenaTask* combo = NULL;
    CCObject* object = NULL;
    CCARRAY_FOREACH(arena->getTasks(), object)
    {
        combo = combo ? combo : dynamic_cast<ArenaTask_ReachCombo*>(object);
    }
    ASSERT_NE(nullptr, combo);
    ArenaTaskInstance* slot = arena->getTaskInstance(0);
    for (int i = 0; i < ArenaManager::kNumTaskSlots; ++i)
    {
        slot = arena->getTaskInstance(i)->getTask() == combo ? arena->getTaskInstance(i) : slot;
    }
    slot->setTask(combo, player, 0.0f);
    list->refreshTaskDisplays();

    // Punches and kicks at the thugs as they come in, until two hits in a row.
    VornAutoPlayer fighter(m_game, m_boot.keyboard(), vorntest::BootedGame::kFrame);
    fighter.setPolicy(VornAutoPlayer::kPolicy_Novice);
    bool combo2 = m_boot.stepUntil([&] {
        fighter.decide(m_boot.frameCount());
        return player->getCombo() >= 2;
    });
    fighter.releaseAll();
    ASSERT_TRUE(combo2) << "no two hits in a row";
    ASSERT_EQ(player->getCombo(), slot->getProgress());

    // A thug's knock-down blow.
    ASSERT_TRUE(player->takeDamage(1.0f, CCPoint(0.0f, 0.0f), CCPoint(-1.0f, 0.0f), kVornAttackType_KO));
    m_boot.frames(2);
    ASSERT_LT(player->getCombo(), 0) << "the knock-down did not break the combo";
    EXPECT_EQ(0, slot->getProgress());
    std::vector<Bar> bars;
    collectBars(list, &bars);
    ASSERT_GE(bars.size(), (size_t)ArenaManager::kNumTaskSlots);
    for (const Bar& bar : bars)
    {
        if (vorntest::isShown(bar.first))
        {
            EXPECT_TRUE(vorntest::isInside(vorntest::worldBox(bar.first), vorntest::worldBox(bar.second), 0.5f))
                << "a bar's fill at " << vorntest::describe(vorntest::worldBox(bar.first)) << " outside its frame at "
                << vorntest::describe(vorntest::worldBox(bar.second));
        }
    }
    EXPECT_EQ("", m_boot.problems());
}

// A task done: the banner that celebrates it names that task from the moment it grows in, and
// still names it while the list below already shows the task drawn next, until it shrinks away.
TEST_F(ArenaPlayTest, TheCelebrationBannerNamesTheTaskJustDoneAllTheWayThrough)
{
    ASSERT_NO_FATAL_FAILURE(startFirstArenaByKeys());
    ArenaManager* arena = m_game->getArenaManager();
    ArenaTasksScreen* list = m_game->getHUD()->getArenaTasksScreen();
    auto descriptions = [arena] {
        std::vector<std::string> texts;
        for (int i = 0; i < ArenaManager::kNumTaskSlots; ++i)
        {
            texts.push_back(arena->getTaskInstance(i)->getDescription());
        }
        return texts;
    };

    // Played for the tasks until one is done.
    VornAutoPlayer fighter(m_game, m_boot.keyboard(), vorntest::BootedGame::kFrame);
    std::vector<std::string> before = descriptions();
    bool done = m_boot.stepUntil([&] {
        if (arena->getTasksCompleted() > 0 || !arena->isActive())
        {
            return true;
        }
        before = descriptions();
        fighter.decide(m_boot.frameCount());
        return false;
    }, 60 * 240);
    fighter.releaseAll();
    ASSERT_TRUE(done && arena->isActive()) << "no task done in the match";
    std::string finished, next;
    for (int i = 0; i < ArenaManager::kNumTaskSlots; ++i)
    {
        if (descriptions()[i] != before[i])
        {
            finished = before[i];
            next = descriptions()[i];
        }
    }
    ASSERT_NE("", finished);

    int framesNamingBoth = 0;
    for (int frame = 0; frame < vorntest::BootedGame::kPatience && (frame == 0 || m_game->getTempPaused()); ++frame)
    {
        m_boot.frame();
        std::set<std::string> readable;
        collectReadable(list, &readable);
        for (const std::string& text : readable)
        {
            std::vector<std::string> now = descriptions();
            EXPECT_TRUE(text == finished || std::find(now.begin(), now.end(), text) != now.end())
                << "'" << text << "' on screen " << frame << " frames into the celebration of '" << finished << "'";
        }
        framesNamingBoth += readable.count(finished) && readable.count(next) ? 1 : 0;
    }
    EXPECT_FALSE(m_game->getTempPaused()) << "the celebration never ended";
    EXPECT_GT(framesNamingBoth, 0) << "'" << finished << "' was gone from the banner once the list showed '" << next << "'";
    EXPECT_EQ("", m_boot.problems());
}
