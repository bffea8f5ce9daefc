#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "ThingsILikeScreen.h"
#include "TitleScreen.h"
#include "VornBootedGame.h"
#include "VornGameManager.h"
#include "VornPlayerInputMulti.h"
#include "VornRecordingSystemHandler.h"

#include <gtest/gtest.h>

#include <string>

USING_NS_CC;

namespace
{
/** The title's pages that lie off the main menu, played by keys in the booted game. */
class TitlePagesFlowTest : public ::testing::Test
{
protected:
    virtual void SetUp()
    {
        m_boot.forgetProgress = true;
        ASSERT_NO_FATAL_FAILURE(m_boot.boot());
    }

    TitleScreen* title() { return m_boot.title(); }
    CCMenuItem* focus() { return CCMenuGamepadInputDispatcher::sharedDispatcher()->getFocusMenuItem(0); }
    void key(int code)
    {
        m_boot.press(code);
        m_boot.frames(30);  // whatever the key set moving comes to rest
    }
    /** From the title's main menu: More, up to Controls, across to Things I Like, Return. */
    void openThingsILike()
    {
        key(VornPlayerInputMulti::kKeyDown);
        key(VornPlayerInputMulti::kKeyDown);
        key(VornPlayerInputMulti::kKeyEnter);
        ASSERT_TRUE(m_boot.stepUntil([this] { return focus() == title()->getMoreBackMenuItem(); }));
        key(VornPlayerInputMulti::kKeyUp);
        key(VornPlayerInputMulti::kKeyRight);
        ASSERT_EQ(title()->getThingsILikeMenuItem(), focus());
        key(VornPlayerInputMulti::kKeyEnter);
        ThingsILikeScreen* page = title()->getThingsILikeScreen();
        ASSERT_TRUE(m_boot.stepUntil([page] { return page->isOpen(); }));
        ASSERT_EQ(page->getBackMenuItem(), focus());
    }

    vorntest::BootedGame m_boot;
};
} // namespace

// The first card has two links and the second none. Whichever link the keys were on as the card
// turned, something stays lit and Return on it still does what it says.
TEST_F(TitlePagesFlowTest, TurningToACardWithoutLinksLeavesTheKeysOnSomethingLit)
{
    ASSERT_NO_FATAL_FAILURE(openThingsILike());
    ThingsILikeScreen* page = title()->getThingsILikeScreen();
    ASSERT_EQ(0, page->getCurrentIndex());

    key(VornPlayerInputMulti::kKeyUp);
    ASSERT_EQ(page->getLink1MenuItem(), focus());
    // Left of the first link turns back to the last card.
    key(VornPlayerInputMulti::kKeyLeft);
    ASSERT_EQ(1, page->getCurrentIndex());
    ASSERT_FALSE(page->getLink1MenuItem()->isEnabled());

    CCMenuItem* lit = focus();
    ASSERT_NE(nullptr, lit);
    EXPECT_TRUE(lit->isEnabled());
    EXPECT_TRUE(lit->isSelected());
    EXPECT_EQ(page->getBackMenuItem(), lit);
    // Back it is: Return leaves the page, and the keys are on the panel's entry to it again.
    key(VornPlayerInputMulti::kKeyEnter);
    EXPECT_TRUE(m_boot.stepUntil([page] { return !page->isVisible(); }));
    EXPECT_TRUE(m_boot.stepUntil([this] { return focus() == title()->getThingsILikeMenuItem(); }));
}

// Both links of the first card are reached by keys: left and right go along the row of links, and
// turn the card once past its end.
TEST_F(TitlePagesFlowTest, LeftAndRightWalkAlongTheLinksBeforeTheyTurnTheCard)
{
    vorntest::RecordingSystemHandler* browser = m_boot.system();
    ASSERT_NO_FATAL_FAILURE(openThingsILike());
    ThingsILikeScreen* page = title()->getThingsILikeScreen();
    CCMenuItem* link1 = page->getLink1MenuItem();
    CCMenuItem* link2 = page->getLink2MenuItem();
    CCMenuItem* back = page->getBackMenuItem();

    const struct
    {
        int key;
        CCMenuItem* lit;
        int card;
        const char* opened;
    } steps[] = {
        { VornPlayerInputMulti::kKeyUp, link1, 0, "" },
        { VornPlayerInputMulti::kKeyEnter, link1, 0, "https://www.libsdl.org/" },
        { VornPlayerInputMulti::kKeyRight, link2, 0, "" },
        { VornPlayerInputMulti::kKeyEnter, link2, 0, "https://www.lua.org/" },
        { VornPlayerInputMulti::kKeyLeft, link1, 0, "" },
        // Past the row's ends the card turns; the second card has no links, so back has the keys.
        { VornPlayerInputMulti::kKeyLeft, back, 1, "" },
        { VornPlayerInputMulti::kKeyRight, back, 0, "" },
        { VornPlayerInputMulti::kKeyUp, link1, 0, "" },
        { VornPlayerInputMulti::kKeyRight, link2, 0, "" },
        { VornPlayerInputMulti::kKeyRight, back, 1, "" },
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        browser->urls.clear();
        key(steps[i].key);
        EXPECT_EQ(steps[i].lit, focus());
        EXPECT_TRUE(steps[i].lit->isSelected());
        EXPECT_EQ(steps[i].card, page->getCurrentIndex());
        EXPECT_EQ(*steps[i].opened ? 1u : 0u, browser->urls.size());
        if (*steps[i].opened && !browser->urls.empty())
        {
            EXPECT_EQ(steps[i].opened, browser->urls.front());
        }
    }
    EXPECT_TRUE(page->isVisible());
}
