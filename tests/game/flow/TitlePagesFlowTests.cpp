#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "ThingsILikeScreen.h"
#include "TitleScreen.h"
#include "VornBootedGame.h"
#include "VornPlayerInputMulti.h"

#include <gtest/gtest.h>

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
    key(VornPlayerInputMulti::kKeyRight);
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
