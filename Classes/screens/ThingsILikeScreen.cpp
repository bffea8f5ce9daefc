/*
 * Shows a page of cards read from a plist chosen by platform, each with a title, tagline,
 * description, image and up to two shown links. init binds the CCB members and handlers, loads the
 * cards and wraps the texts to the card's width. open loads the sprite frames, shows the current
 * card and puts player 0's focus on the back item. Turning a card first copies the card being left
 * onto the "other" labels, then shows the new one and runs a timeline. Gamepad left and right move
 * between the two links before they turn the card.
 */
#include "ThingsILikeScreen.h"

#include "CCApplication.h"
#include "CCLabelBMFont.h"
#include "CCMenuGamepad.h"
#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "CCString.h"
#include "GameManager.h"
#include "LocaleManager.h"
#include "SetupManager.h"
#include "SystemManager.h"
#include "ThingsILikeItem.h"
#include "ThingsILikeLink.h"

NS_CC_BEGIN

namespace
{
// Holds the most recently constructed screen and is cleared only by that same screen's destructor,
// so it is NULL before construction and after that screen is gone.
ThingsILikeScreen* s_pSharedThingsILikeScreen = NULL;

const char* const kItemsFile = "things-i-like.plist";
const char* const kItemsFileIOS = "things-i-like-ios.plist";
const char* const kItemsFileAndroid = "things-i-like-android.plist";
const char* const kSpriteSheet = "things-i-like-sprites.plist";

// Present links are drawn at full opacity; a missing link keeps its label's previous text but at
// half opacity.
const GLubyte kLinkShown = 255;
const GLubyte kLinkMissing = 128;

/** The text of a key of a card dictionary; "" when missing or not a string. */
const char* stringFor(CCDictionary* dict, const char* key)
{
    // The dynamic_cast means a key holding a number or an array reads as "", the same as a missing
    // key.
    CCString* value = dynamic_cast<CCString*>(dict->objectForKey(key));
    return value ? value->getCString() : "";
}

void showLocalized(CCLabelBMFont* label, const char* key)
{
    // A null or empty key leaves the label's current text in place; with no locale manager, the
    // key itself is shown.
    if (!label || !key || !*key)
    {
        return;
    }
    LocaleManager* locale = LocaleManager::sharedLocaleManager();
    label->setString(locale ? locale->localize(key) : key);
}
} // namespace

ThingsILikeScreen::ThingsILikeScreen()
    : m_pBackground(NULL), m_pTitleLabel(NULL), m_pTaglineLabel(NULL), m_pDescriptionLabel(NULL),
      m_pImageSprite(NULL), m_pOtherTitleLabel(NULL), m_pOtherTaglineLabel(NULL), m_pOtherDescriptionLabel(NULL),
      m_pOtherImageSprite(NULL), m_pLink1Label(NULL), m_pLink2Label(NULL), m_pBackMenuItem(NULL),
      m_pLink1MenuItem(NULL), m_pLink2MenuItem(NULL), m_pItems(NULL), m_nCurrentIndex(0)
{
    s_pSharedThingsILikeScreen = this;
}

ThingsILikeScreen::~ThingsILikeScreen()
{
    if (s_pSharedThingsILikeScreen == this)
    {
        s_pSharedThingsILikeScreen = NULL;
    }
    CC_SAFE_RELEASE(m_pItems);
}

ThingsILikeScreen* ThingsILikeScreen::sharedThingsILikeScreen()
{
    return s_pSharedThingsILikeScreen;
}

bool ThingsILikeScreen::init()
{
    registerMemberVariable("background", &m_pBackground);
    registerMemberVariable("titleLabel", &m_pTitleLabel);
    registerMemberVariable("taglineLabel", &m_pTaglineLabel);
    registerMemberVariable("descriptionLabel", &m_pDescriptionLabel);
    registerMemberVariable("imageSprite", &m_pImageSprite);
    registerMemberVariable("otherTitleLabel", &m_pOtherTitleLabel);
    registerMemberVariable("otherTaglineLabel", &m_pOtherTaglineLabel);
    registerMemberVariable("otherDescriptionLabel", &m_pOtherDescriptionLabel);
    registerMemberVariable("otherImageSprite", &m_pOtherImageSprite);
    registerMemberVariable("link1Label", &m_pLink1Label);
    registerMemberVariable("link2Label", &m_pLink2Label);
    registerMemberVariable("backMenuItem", &m_pBackMenuItem);
    registerMemberVariable("link1MenuItem", &m_pLink1MenuItem);
    registerMemberVariable("link2MenuItem", &m_pLink2MenuItem);
    registerMenuItemSelector("onBack", vornscreen_selector(ThingsILikeScreen::onBack));
    registerMenuItemSelector("onNextItem", vornscreen_selector(ThingsILikeScreen::onNextItem));
    registerMenuItemSelector("onPrevItem", vornscreen_selector(ThingsILikeScreen::onPrevItem));
    registerMenuItemSelector("onLink1", vornscreen_selector(ThingsILikeScreen::onLink1));
    registerMenuItemSelector("onLink2", vornscreen_selector(ThingsILikeScreen::onLink2));
    registerGamepadMenuQuery("onMenuLeft", vornscreen_gamepad_query(ThingsILikeScreen::onMenuLeft));
    registerGamepadMenuQuery("onMenuRight", vornscreen_gamepad_query(ThingsILikeScreen::onMenuRight));
    // Either a CCB failure or an unreadable items file makes init fail, and the cards are loaded
    // before the labels are sized.
    if (!initWithCCBFile("things-i-like") || !loadItems(getItemsFileName()))
    {
        return false;
    }

    // The texts wrap at the card's width.
    if (m_pBackground)
    {
        // Card width in the parent's space, e.g. content 400 wide at scaleX 1.5 gives a wrap width
        // of 600.
        float width = m_pBackground->getScaleX() * m_pBackground->getContentSize().width;
        CCLabelBMFont* labels[] = { m_pTitleLabel,      m_pTaglineLabel,      m_pDescriptionLabel,
                                    m_pOtherTitleLabel, m_pOtherTaglineLabel, m_pOtherDescriptionLabel };
        for (unsigned int i = 0; i < sizeof(labels) / sizeof(labels[0]); ++i)
        {
            if (labels[i])
            {
                labels[i]->setWidth(width);
            }
        }
    }
    // The first link is the default even on a card without one; showItem moves the focus to back
    // only if the focus is on a disabled link.
    setDefaultMenuItem(m_pLink1MenuItem);
    // Stays hidden until open is called.
    setVisible(false);
    return true;
}

const char* ThingsILikeScreen::getItemsFileName()
{
    CCApplication* app = CCApplication::sharedApplication();
    // Checked in order: an iOS target wins, then an enabled Google Play Services handler, and
    // otherwise the generic file.
    if (app && app->isTargetPlatform(kTargetIOS))
    {
        return kItemsFileIOS;
    }
    GameManager* game = GameManager::getInstance();
    SetupManager* setup = game ? game->getSetupManager() : NULL;
    if (setup && setup->isOnlineHandlerEnabled("GooglePlayServices"))
    {
        return kItemsFileAndroid;
    }
    return kItemsFile;
}

bool ThingsILikeScreen::loadItems(const char* fileName)
{
    CCArray* list = CCArray::createWithContentsOfFile(fileName);
    if (!list)
    {
        CCLog("ThingsILikeScreen::loadItems - %s cannot be read", fileName);
        return false;
    }
    CCArray* items = CCArray::create();
    // Entries that are not dictionaries are skipped, so card indices count only valid cards: a
    // plist of dictionary, string, dictionary gives two cards.
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        CCDictionary* dict = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
        if (!dict)
        {
            CCLog("ThingsILikeScreen::loadItems - %s: entry %u is not a card; skipped", fileName, i);
            continue;
        }
        ThingsILikeItem* item = ThingsILikeItem::create();
        items->addObject(item);
        item->setTitle(stringFor(dict, "Title"));
        item->setTagline(stringFor(dict, "Tagline"));
        item->setDescription(stringFor(dict, "Description"));
        // Links are optional, and non-dictionary link entries are dropped, so link index 0 is the
        // first valid one.
        CCArray* links = dynamic_cast<CCArray*>(dict->objectForKey("Links"));
        for (unsigned int j = 0; links && j < links->count(); ++j)
        {
            CCDictionary* link = dynamic_cast<CCDictionary*>(links->objectAtIndex(j));
            if (link)
            {
                item->getLinks()->addObject(ThingsILikeLink::create(stringFor(link, "Label"), stringFor(link, "URL")));
            }
        }
        item->setImageName(stringFor(dict, "Image"));
    }
    // An empty list still counts as loaded; the page then keeps its laid-out texts and shows both
    // links dimmed and disabled.
    if (items->count() == 0)
    {
        CCLog("ThingsILikeScreen::loadItems - %s holds no cards", fileName);
    }
    // The new array is retained before the old one is released and then released again in the
    // destructor.
    items->retain();
    CC_SAFE_RELEASE(m_pItems);
    m_pItems = items;
    // Keeps the index in range after a reload, e.g. index 5 with three new cards becomes 0.
    if (m_nCurrentIndex >= (int)m_pItems->count())
    {
        m_nCurrentIndex = 0;
    }
    return true;
}

void ThingsILikeScreen::loadImages()
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Runs on each open, before showItem, so the cards' frames are set by the time showTexts uses
    // them.
    cache->addSpriteFramesWithFile(kSpriteSheet);
    for (unsigned int i = 0; m_pItems && i < m_pItems->count(); ++i)
    {
        ThingsILikeItem* item = static_cast<ThingsILikeItem*>(m_pItems->objectAtIndex(i));
        // An empty image name gives a NULL frame without a cache lookup.
        item->setImageFrame(*item->getImageName() ? cache->spriteFrameByName(item->getImageName()) : NULL);
    }
}

ThingsILikeItem* ThingsILikeScreen::getCurrentItem()
{
    // NULL for no cards or an out-of-range index; every caller checks for it.
    if (!m_pItems || m_nCurrentIndex < 0 || m_nCurrentIndex >= (int)m_pItems->count())
    {
        return NULL;
    }
    return static_cast<ThingsILikeItem*>(m_pItems->objectAtIndex(m_nCurrentIndex));
}

void ThingsILikeScreen::showTexts(ThingsILikeItem* item, CCLabelBMFont* title, CCLabelBMFont* tagline,
                                  CCLabelBMFont* description, CCSprite* image)
{
    if (!item)
    {
        return;
    }
    showLocalized(title, item->getTitle());
    showLocalized(tagline, item->getTagline());
    showLocalized(description, item->getDescription());
    // Without a frame, the sprite keeps whatever frame it showed before.
    if (image && item->getImageFrame())
    {
        image->setDisplayFrame(item->getImageFrame());
    }
}

void ThingsILikeScreen::showLink(ThingsILikeItem* item, unsigned int index, CCLabelBMFont* label, CCMenuItem* menuItem)
{
    ThingsILikeLink* link = item ? item->getLink(index) : NULL;
    if (label)
    {
        label->setOpacity(link ? kLinkShown : kLinkMissing);
        if (link)
        {
            // Captions are shown as written: they name things, they are not translated.
            label->setString(link->getLabel());
        }
    }
    if (menuItem)
    {
        // A disabled item cannot be chosen, so a missing link cannot be opened from the menu.
        menuItem->setEnabled(link != NULL);
    }
}

void ThingsILikeScreen::showItem()
{
    ThingsILikeItem* item = getCurrentItem();
    showTexts(item, m_pTitleLabel, m_pTaglineLabel, m_pDescriptionLabel, m_pImageSprite);
    showLink(item, 0, m_pLink1Label, m_pLink1MenuItem);
    showLink(item, 1, m_pLink2Label, m_pLink2MenuItem);
    // Must come after showLink, because it reads the enabled state that showLink has just set.
    keepFocusOffMissingLinks();
}

void ThingsILikeScreen::keepFocusOffMissingLinks()
{
    // A card without the link the keys were on: back takes them, or nothing would be lit and
    // neither up, down nor Return would do a thing.
    CCMenuGamepadInputDispatcher* dispatcher = CCMenuGamepadInputDispatcher::sharedDispatcher();
    // Only player 0's focus is looked at and moved.
    CCMenuItem* focus = dispatcher->getFocusMenuItem(0);
    bool onLink = focus && (focus == m_pLink1MenuItem || focus == m_pLink2MenuItem);
    if (onLink && !focus->isEnabled() && m_pBackMenuItem)
    {
        dispatcher->setFocusMenuItem(m_pBackMenuItem, 0);
    }
}

void ThingsILikeScreen::showItemOnOtherCard(unsigned int index)
{
    // An out-of-range index leaves the other card as it was.
    if (!m_pItems || index >= m_pItems->count())
    {
        return;
    }
    ThingsILikeItem* item = static_cast<ThingsILikeItem*>(m_pItems->objectAtIndex(index));
    showTexts(item, m_pOtherTitleLabel, m_pOtherTaglineLabel, m_pOtherDescriptionLabel, m_pOtherImageSprite);
}

void ThingsILikeScreen::open()
{
    loadImages();
    showItem();
    VornScreen::open();
    // The page takes the keys as it appears: the panel beneath must not get them meanwhile.
    if (m_pBackMenuItem && isVisible())
    {
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setFocusMenuItem(m_pBackMenuItem, 0);
    }
}

void ThingsILikeScreen::onOpened()
{
    // The focus is set again once the opening has finished, in addition to the setting made as the
    // page appears in open.
    VornScreen::onOpened();
    if (m_pBackMenuItem)
    {
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setFocusMenuItem(m_pBackMenuItem, 0);
    }
}

void ThingsILikeScreen::focusPage()
{
    // The menu that holds the back item becomes active for player 0, but only while the page is
    // visible.
    CCMenuGamepad* menu = m_pBackMenuItem ? dynamic_cast<CCMenuGamepad*>(m_pBackMenuItem->getParent()) : NULL;
    if (menu && isVisible())
    {
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setActiveMenu(menu, 0);
    }
}

void ThingsILikeScreen::onBack()
{
    // While a timeline runs, back only keeps the page focused; close is not started in the middle
    // of it.
    if (isTimelineRunning())
    {
        focusPage();
        return;
    }
    close();
}

void ThingsILikeScreen::onNextItem()
{
    // The page stays up whether the card moves or not.
    focusPage();
    // Nothing to move between without cards; one card moves onto itself.
    int count = m_pItems ? (int)m_pItems->count() : 0;
    if (isTimelineRunning() || count == 0)
    {
        return;
    }
    // The card being left goes onto the other card before the index changes, so during "nextItem"
    // one card shows the old item and the main card the new one.
    showItemOnOtherCard(m_nCurrentIndex);
    // Wraps round, e.g. index 2 of 3 cards becomes 0.
    m_nCurrentIndex = (m_nCurrentIndex + 1) % count;
    showItem();
    runTimeline("nextItem", NULL, false);
}

void ThingsILikeScreen::onPrevItem()
{
    focusPage();
    int count = m_pItems ? (int)m_pItems->count() : 0;
    if (isTimelineRunning() || count == 0)
    {
        return;
    }
    showItemOnOtherCard(m_nCurrentIndex);
    // Wraps backwards, e.g. index 0 of 3 cards becomes 2.
    m_nCurrentIndex = m_nCurrentIndex > 0 ? m_nCurrentIndex - 1 : count - 1;
    showItem();
    runTimeline("prevItem", NULL, false);
}

bool ThingsILikeScreen::onMenuLeft(int player)
{
    CC_UNUSED_PARAM(player);
    // Left moves from link 2 to link 1; when the focus is elsewhere or link 1 is disabled, it
    // turns to the previous card instead.
    if (!stepAlongLinks(m_pLink2MenuItem, m_pLink1MenuItem))
    {
        onPrevItem();
    }
    // Returns true in every case, whether it moved the focus or turned the card.
    return true;
}

bool ThingsILikeScreen::onMenuRight(int player)
{
    CC_UNUSED_PARAM(player);
    if (!stepAlongLinks(m_pLink1MenuItem, m_pLink2MenuItem))
    {
        onNextItem();
    }
    return true;
}

bool ThingsILikeScreen::stepAlongLinks(CCMenuItem* from, CCMenuItem* to)
{
    // The two links share a row: left and right go from one to the other before they turn the
    // card, or the keys could never reach the second link.
    CCMenuGamepadInputDispatcher* dispatcher = CCMenuGamepadInputDispatcher::sharedDispatcher();
    // Returns false when either item is missing, the focus is not on from, or to is disabled; the
    // caller then turns the card.
    if (!from || !to || dispatcher->getFocusMenuItem(0) != from || !to->isEnabled())
    {
        return false;
    }
    dispatcher->setFocusMenuItem(to, 0);
    return true;
}

void ThingsILikeScreen::openLink(unsigned int index)
{
    // The page stays up behind the browser, or with the address on the card.
    focusPage();
    ThingsILikeItem* item = getCurrentItem();
    ThingsILikeLink* link = item ? item->getLink(index) : NULL;
    // A missing link or an empty URL does nothing beyond keeping the page focused.
    if (!link || !*link->getURL())
    {
        return;
    }
    GameManager* game = GameManager::getInstance();
    SystemManager* system = game ? game->getSystemManager() : NULL;
    // Falls through when there is no system manager or openURL returns false.
    if (system != NULL && system->openURL(link->getURL()))
    {
        return;
    }
    // No browser took it: the player can still type the address in by hand.
    CCLog("ThingsILikeScreen::openLink - %s could not be opened", link->getURL());
    if (m_pDescriptionLabel)
    {
        LocaleManager* locale = LocaleManager::sharedLocaleManager();
        // Without a locale manager, the key itself is shown as the message.
        std::string text = locale ? locale->localize("THINGS_LINK_NOT_OPENED") : "THINGS_LINK_NOT_OPENED";
        // Replaces the description with the message, a newline and the address, until showItem
        // next sets the description.
        m_pDescriptionLabel->setString((text + "\n" + link->getURL()).c_str());
    }
}

void ThingsILikeScreen::onLink1()
{
    // Index 0 is the same link that showLink puts on the first label and menu item.
    openLink(0);
}

void ThingsILikeScreen::onLink2()
{
    // Index 1 is the same link that showLink puts on the second label and menu item.
    openLink(1);
}

NS_CC_END
