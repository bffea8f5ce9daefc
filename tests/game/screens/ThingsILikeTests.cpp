#include "CCLabelBMFont.h"
#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "GameManager.h"
#include "LocaleManager.h"
#include "MenuScreenFixture.h"
#include "SystemManager.h"
#include "ThingsILikeScreen.h"
#include "VornRecordingSystemHandler.h"

#include <string>
#include <utility>
#include <vector>

USING_NS_CC;

class ThingsILikeTest : public MenuScreenTest
{
protected:
    virtual void SetUp()
    {
        MenuScreenTest::SetUp();
        m_screen = addScreen(ThingsILikeScreen::create());
        ASSERT_NE(nullptr, m_screen);
        m_system = new vorntest::RecordingSystemHandler();
        m_game->getSystemManager()->setHandler(m_system);
        m_system->release();
        m_showedSelection = CCMenuGamepadInputDispatcher::sharedDispatcher()->getShowSelection();
    }
    virtual void TearDown()
    {
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setShowSelection(m_showedSelection);
        MenuScreenTest::TearDown();
    }
    /** A move runs its timeline; the next one waits for it. */
    void settle() { stepFrames(20, 1.0f / 30.0f); }

    ThingsILikeScreen* m_screen = NULL;
    vorntest::RecordingSystemHandler* m_system = NULL;
    bool m_showedSelection = false;
};

TEST_F(ThingsILikeTest, CardsWrapBothWaysAndOnlyExistingLinksOpen)
{
    ASSERT_EQ(2u, m_screen->getItems()->count());
    m_screen->open();
    settle();
    EXPECT_EQ(m_screen->getBackMenuItem(), CCMenuGamepadInputDispatcher::sharedDispatcher()->getFocusMenuItem(0));
    // Titles are locale keys; link captions are shown as written.
    EXPECT_STREQ(LocaleManager::sharedLocaleManager()->localize("THINGS_TOOLS_TITLE"),
                 m_screen->getTitleLabel()->getString());
    EXPECT_STREQ("libsdl.org", m_screen->getLink1Label()->getString());
    EXPECT_STREQ("lua.org", m_screen->getLink2Label()->getString());
    EXPECT_EQ(255, m_screen->getLink2Label()->getOpacity());
    EXPECT_TRUE(m_screen->getLink2MenuItem()->isEnabled());
    m_screen->onLink2();
    ASSERT_EQ(1u, m_system->urls.size());
    EXPECT_EQ("https://www.lua.org/", m_system->urls[0]);

    // The second card has no links.
    m_screen->onNextItem();
    settle();
    EXPECT_EQ(1, m_screen->getCurrentIndex());
    EXPECT_EQ(128, m_screen->getLink1Label()->getOpacity());
    EXPECT_EQ(128, m_screen->getLink2Label()->getOpacity());
    EXPECT_FALSE(m_screen->getLink1MenuItem()->isEnabled());
    EXPECT_FALSE(m_screen->getLink2MenuItem()->isEnabled());
    m_screen->onLink1();
    m_screen->onLink2();
    EXPECT_EQ(1u, m_system->urls.size());

    m_screen->onNextItem();
    settle();
    EXPECT_EQ(0, m_screen->getCurrentIndex());
    m_screen->onPrevItem();
    settle();
    EXPECT_EQ(1, m_screen->getCurrentIndex());
    m_screen->onLink1();  // still nothing on this card
    m_screen->onPrevItem();
    settle();
    EXPECT_EQ(0, m_screen->getCurrentIndex());
    m_screen->onLink1();
    ASSERT_EQ(2u, m_system->urls.size());
    EXPECT_EQ("https://www.libsdl.org/", m_system->urls[1]);
}

TEST_F(ThingsILikeTest, AListWithoutCardsLoadsAndMovesDoNothing)
{
    std::string dir = vorntest::makeTempDir("things-empty");
    vorntest::writeFile(dir + "/empty.plist",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array/></plist>\n");
    ASSERT_TRUE(m_screen->loadItems((dir + "/empty.plist").c_str()));
    EXPECT_EQ(0u, m_screen->getItems()->count());
    m_screen->open();
    settle();
    m_screen->onNextItem();
    m_screen->onPrevItem();
    m_screen->onLink1();
    EXPECT_EQ(0, m_screen->getCurrentIndex());
    EXPECT_FALSE(m_screen->getLink1MenuItem()->isEnabled());
    EXPECT_TRUE(m_system->urls.empty());
    // A file that is not a list of cards is refused.
    EXPECT_FALSE(m_screen->loadItems((dir + "/missing.plist").c_str()));
}

TEST_F(ThingsILikeTest, ALinkNoBrowserTakesShowsItsAddressOnTheCard)
{
    m_screen->open();
    settle();
    const std::string description = m_screen->getDescriptionLabel()->getString();
    struct
    {
        bool opens;
        bool told;
    } cases[] = { { true, false }, { false, true } };
    for (const auto& c : cases)
    {
        m_system->opens = c.opens;
        m_screen->onLink2();
        const std::string shown = m_screen->getDescriptionLabel()->getString();
        EXPECT_EQ(c.told, shown.find("https://www.lua.org/") != std::string::npos) << shown;
        EXPECT_EQ(c.told, shown != description) << shown;
    }
    // The next card shows its own text again.
    m_screen->onNextItem();
    settle();
    EXPECT_EQ(std::string::npos, std::string(m_screen->getDescriptionLabel()->getString()).find("lua.org"));
}

// Return takes the focus from the item it presses. Every item of the page leaves the page up
// (a link handed to the browser or not, a card moved, back refused while a card still moves), so
// the item must have the keys back, or Return does nothing more until an arrow up or down.
TEST_F(ThingsILikeTest, ReturnOnAnyItemLeavesTheKeysWithThePage)
{
    CCMenuGamepadInputDispatcher* pad = CCMenuGamepadInputDispatcher::sharedDispatcher();
    pad->setShowSelection(true);  // a player on the keys sees the focused item lit
    m_screen->open();
    settle();
    // The arrows have no names in the layout: they are the menu's other two items, left one first.
    CCMenuItem* back = m_screen->getBackMenuItem();
    std::vector<CCMenuItem*> arrows;
    CCObject* child = NULL;
    CCARRAY_FOREACH(back->getParent()->getChildren(), child)
    {
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(child);
        if (item && item != back && item != m_screen->getLink1MenuItem() && item != m_screen->getLink2MenuItem())
        {
            arrows.push_back(item);
        }
    }
    ASSERT_EQ(2u, arrows.size());
    if (arrows[0]->getPositionX() > arrows[1]->getPositionX())
    {
        std::swap(arrows[0], arrows[1]);
    }

    const struct
    {
        const char* pressed;
        CCMenuItem* item;
        bool browserOpens;
        bool whileACardMoves;
    } cases[] = {
        // The first card has both links.
        { "the first link, opened", m_screen->getLink1MenuItem(), true, false },
        { "the second link, no browser taking it", m_screen->getLink2MenuItem(), false, false },
        { "the next card's arrow", arrows[1], true, false },
        { "the previous card's arrow, while a card still moves", arrows[0], true, true },
        { "back, while a card still moves", back, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pressed);
        m_system->opens = c.browserOpens;
        pad->setFocusMenuItem(c.item, 0);
        if (c.whileACardMoves)
        {
            m_screen->onNextItem();
            ASSERT_TRUE(m_screen->isTimelineRunning());
        }
        pad->handleMenuInput(kMenuGamepadInput_Action, 0);
        settle();
        ASSERT_TRUE(m_screen->isVisible());
        EXPECT_EQ(c.item, pad->getFocusMenuItem(0));
        EXPECT_TRUE(c.item->isSelected()) << "Return reaches only a lit item";
    }
    ASSERT_EQ(2u, m_system->urls.size());
    // Nothing moves now: Return on back leaves.
    pad->handleMenuInput(kMenuGamepadInput_Action, 0);
    settle();
    EXPECT_FALSE(m_screen->isVisible());
}
