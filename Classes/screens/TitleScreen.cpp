/*
 * Runs the title screen: the main menu that starts or continues the story, the more panel with
 * rolling credits and the online, controls and things-I-like entries, and the arena panel with its
 * fighter and arena carousels. initScreen binds the layout's nodes and selectors before it reads
 * "title-screen", builds the child screens, and connects to the game's update, quit-to-title and
 * online signals; the destructor undoes those links only when they were made. Most handlers first
 * ask isTimelineRunning, so a press during a move is dropped, or for the carousels kept once for
 * the slide's end. m_nReturnTarget picks the timeline open() plays, and the refresh methods
 * rebuild slots, texts and the main option from ArenaModeHelper's unlock state.
 */
#include "TitleScreen.h"

#include "AchievementsManager.h"
#include "ArenaModeHelper.h"
#include "CCApplication.h"
#include "ChooseDifficultyScreen.h"
#include "CCBAnimationManager.h"
#include "CCBReader.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCLabelBMFont.h"
#include "CCMenuGamepad.h"
#include "CCMenuGamepadInputDispatcher.h"
#include "CCMenuItem.h"
#include "CCNotificationCenter.h"
#include "CCPointExtension.h"
#include "CCScrollView.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "HighScoreManager.h"
#include "LocaleManager.h"
#include "RPGWidget.h"
#include "RemapControlsScreen.h"
#include "ThingsILikeScreen.h"
#include "VornControllerConfigScreen.h"
#include "MessageBoxScreen.h"
#include "MusicManager.h"
#include "OnlineHandler.h"
#include "OnlineManager.h"
#include "RestartManager.h"
#include "SetupManager.h"
#include "SystemManager.h"
#include "VornAchievementsManager.h"
#include "VornActionTypes.h"
#include "VornActorDesc.h"
#include "VornActionDesc.h"
#include "VornGameManager.h"
#include "VornPlayer.h"
#include "VornGameTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

USING_NS_CC_EXT;

NS_CC_BEGIN

namespace
{
// Names of the two notifications whose observers are added in initScreen and removed in the
// destructor; each one calls onFullScreenChanged.
const char* const kEventFullscreen = "event_fullscreen";
const char* const kEventWindowed = "event_windowed";
// The credits roll at a reading pace whatever their length (a fixed time per pass left a short
// text all but standing still): design pixels per second.
const float kCreditsRollSpeed = 14.0f;

// A carousel entry's two labels: its name and text, or "LOCKED" and the unlock hint.
void showEntryTexts(CCLabelBMFont* nameLabel, CCLabelBMFont* textLabel, const char* name, const char* text)
{
    if (nameLabel)
    {
        // A NULL label is skipped and a NULL text shows as an empty string, so callers can pass
        // lookups that may fail without checking them.
        nameLabel->setString(name ? name : "");
    }
    if (textLabel)
    {
        textLabel->setString(text ? text : "");
    }
}

// Gives the localized text for an id, or the id itself when there is no locale manager, or "" for
// a NULL id, so the result is never NULL and can go straight into setString or a std::string.
const char* localized(const char* id)
{
    LocaleManager* locale = LocaleManager::sharedLocaleManager();
    return locale && id ? locale->localize(id) : (id ? id : "");
}

// Plays a music track by name when both the game manager and its music manager exist; otherwise
// the call does nothing.
void playMusic(const char* track)
{
    VornGameManager* manager = VornGameManager::getSharedVornGameManager();
    if (manager && manager->getMusicManager())
    {
        manager->getMusicManager()->play(track);
    }
}

// The game's achievements manager, or NULL when there is no game manager; callers check the result
// before they use it.
AchievementsManager* achievements()
{
    VornGameManager* manager = VornGameManager::getSharedVornGameManager();
    return manager ? manager->getAchievementsManager() : NULL;
}

// True only when the node and each of its parents up to the root are visible. tickCredits uses
// this so the credits stop rolling while the more panel or the title itself is hidden.
bool ancestorsVisible(CCNode* node)
{
    for (; node; node = node->getParent())
    {
        if (!node->isVisible())
        {
            return false;
        }
    }
    return true;
}

/** Calls each online service the player is connected to. */
void callConnectedOnlineHandlers(void (OnlineHandler::*call)())
{
    // Without a game manager or an online manager, the loop is handed a NULL array and runs zero
    // times, so the call does nothing.
    GameManager* manager = GameManager::getInstance();
    OnlineManager* online = manager ? manager->getOnlineManager() : NULL;
    CCObject* object = NULL;
    // Handlers that are not connected are skipped; the member function is called through the
    // pointer on each connected one, in array order.
    CCARRAY_FOREACH(online ? online->getHandlers() : NULL, object)
    {
        OnlineHandler* handler = static_cast<OnlineHandler*>(object);
        if (handler->isConnected())
        {
            (handler->*call)();
        }
    }
}
} // namespace

// Every pointer starts NULL and the two flags false, so the destructor's checks and safe releases
// hold even when initScreen stops early.
TitleScreen::TitleScreen()
    : m_pBackdropSprite(NULL), m_pScreenResLabel(NULL), m_pCreditsScrollView(NULL), m_pCreditsTextLabel(NULL), m_pControlsMenuItem(NULL),
      m_pControlsLabel(NULL), m_pThingsILikeMenuLabel(NULL), m_pThingsILikeMenuItem(NULL), m_pBeginLabel(NULL),
      m_pContinueLabel(NULL), m_pCharacterSelectMenu(NULL), m_pArenaSelectMenu(NULL), m_bMessageBoxOpen(false),
      m_pJorsUppercutSprite(NULL), m_pSantaUppercutSprite(NULL), m_pArenaNameLabel(NULL), m_pArenaBioLabel(NULL),
      m_pArenaScoresLabel(NULL), m_pArenaScoresLabelGooglePlay(NULL), m_pArenaScoresMenuItem(NULL),
      m_pMoreBackMenuItem(NULL), m_pAchievementsLabel(NULL), m_pLeaderboardsLabel(NULL),
      m_pAchievementsLabelGooglePlay(NULL), m_pLeaderboardsLabelGooglePlay(NULL), m_pAchievementsMenuItem(NULL),
      m_pLeaderboardsMenuItem(NULL), m_pMoreLabel(NULL), m_pMoreMenuItem(NULL), m_pPreviewBuildLabel(NULL),
      m_pArenaFightMenuItem(NULL), m_pLockedArenaFrame(NULL), m_pMainCharacterMenuItem(NULL),
      m_pSelectedCharacterNameLabel(NULL), m_pCharacterBio(NULL), m_pArenaMainOptionLabel(NULL),
      m_pArenaMainOptionMenuItem(NULL), m_pCharacterSelectRoot(NULL), m_pArenaSelectRoot(NULL),
      m_pGooglePlaySignInMenuItem(NULL), m_pGooglePlaySignOutMenuItem(NULL), m_pFullScreenMenuItem(NULL),
      m_pWindowedMenuItem(NULL), m_nSelectedCharacterIndex(0), m_nSelectedArenaIndex(0), m_pArenaModeScreen(NULL),
      m_pMoreScreen(NULL), m_pResetSaveMenuItem(NULL), m_pArenaModeHelper(NULL), m_pDifficultyScreen(NULL),
      m_pControllerConfigScreen(NULL), m_pRemapControlsScreen(NULL), m_pThingsILikeScreen(NULL),
      m_pStatWidget(NULL), m_nArenaPage(0), m_nReturnTarget(kTitleReturn_MainMenu), m_nQueuedCarouselStep(0),
      m_bConnected(false)
{
    // The slot arrays are filled by registerMemberVariable in initScreen; any slot the layout does
    // not name stays NULL, and fillCarouselSlots skips it.
    for (int i = 0; i < kNumArenaSlots; ++i)
    {
        m_pArenaSlots[i] = NULL;
    }
    for (int i = 0; i < kNumCharacterSlots; ++i)
    {
        m_pCharacterSlots[i] = NULL;
    }
}

TitleScreen::~TitleScreen()
{
    // The signals and observers were connected only when a game manager existed in initScreen;
    // m_bConnected records that, so nothing is disconnected that was never connected.
    if (m_bConnected)
    {
        GameManager* manager = GameManager::getInstance();
        if (manager)
        {
            manager->getUpdateSignal().disconnect(this, &TitleScreen::tickCredits);
            if (VornGameManager* game = dynamic_cast<VornGameManager*>(manager))
            {
                // The quit-to-title link was made through the VornScreen base, so it is removed
                // with the same object pointer and member.
                game->getQuitToTitleSignal().disconnect(static_cast<VornScreen*>(this), &VornScreen::open);
            }
            if (OnlineManager* online = manager->getOnlineManager())
            {
                online->getHandlerConnectedSignal().disconnect(this, &TitleScreen::onOnlineStateChanged);
                online->getHandlerDisconnectedSignal().disconnect(this, &TitleScreen::onOnlineStateChanged);
            }
        }
        CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventFullscreen);
        CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventWindowed);
    }
    // These three were retained by this screen. The child screens and the difficulty screen are
    // held by the node tree through addChild, so they are not released here.
    CC_SAFE_RELEASE(m_pLockedArenaFrame);
    CC_SAFE_RELEASE(m_pArenaModeHelper);
    CC_SAFE_RELEASE(m_pStatWidget);
}

bool TitleScreen::initScreen()
{
    // Its pips and bar are nodes of the arena panel, so it binds them before the layout is read.
    m_pStatWidget = RPGWidget::create(this);
    // The widget is kept with its own retain and released in the destructor.
    m_pStatWidget->retain();
    // Each name binds a node in "title-screen" to a member pointer; all of them must be registered
    // before initWithCCBFile reads the layout, or the members stay NULL.
    registerMemberVariable("backdropSprite", &m_pBackdropSprite);
    registerMemberVariable("screenResLabel", &m_pScreenResLabel);
    registerMemberVariable("creditsScrollView", &m_pCreditsScrollView);
    registerMemberVariable("creditsTextLabel", &m_pCreditsTextLabel);
    registerMemberVariable("controlsMenuItem", &m_pControlsMenuItem);
    registerMemberVariable("controlsLabel", &m_pControlsLabel);
    registerMemberVariable("thingsILikeMenuLabel", &m_pThingsILikeMenuLabel);
    registerMemberVariable("thingsILikeMenuItem", &m_pThingsILikeMenuItem);
    registerMemberVariable("beginLabel", &m_pBeginLabel);
    registerMemberVariable("continueLabel", &m_pContinueLabel);
    registerMemberVariable("characterSelectMenu", &m_pCharacterSelectMenu);
    registerMemberVariable("arenaSelectMenu", &m_pArenaSelectMenu);
    registerMemberVariable("jorsUppercutSprite", &m_pJorsUppercutSprite);
    registerMemberVariable("santaUppercutSprite", &m_pSantaUppercutSprite);
    registerMemberVariable("arenaNameLabel", &m_pArenaNameLabel);
    registerMemberVariable("arenaBioLabel", &m_pArenaBioLabel);
    registerMemberVariable("arenaScoresLabel", &m_pArenaScoresLabel);
    registerMemberVariable("arenaScoresLabel_GooglePlay", &m_pArenaScoresLabelGooglePlay);
    registerMemberVariable("arenaScoresMenuItem", &m_pArenaScoresMenuItem);
    registerMemberVariable("moreBackMenuItem", &m_pMoreBackMenuItem);
    registerMemberVariable("achievementsLabel", &m_pAchievementsLabel);
    registerMemberVariable("leaderboardsLabel", &m_pLeaderboardsLabel);
    registerMemberVariable("achievementsLabel_GooglePlay", &m_pAchievementsLabelGooglePlay);
    registerMemberVariable("leaderboardsLabel_GooglePlay", &m_pLeaderboardsLabelGooglePlay);
    registerMemberVariable("achievementsMenuItem", &m_pAchievementsMenuItem);
    registerMemberVariable("leaderboardsMenuItem", &m_pLeaderboardsMenuItem);
    registerMemberVariable("moreLabel", &m_pMoreLabel);
    registerMemberVariable("moreMenuItem", &m_pMoreMenuItem);
    registerMemberVariable("previewBuildLabel", &m_pPreviewBuildLabel);
    registerMemberVariable("arenaFightMenuItem", &m_pArenaFightMenuItem);
    // Slot names are built from fixed tables, one entry per slot, so the array sizes must match
    // kNumArenaSlots and kNumCharacterSlots.
    static const char* const kArenaSlotNames[kNumArenaSlots] = { "arena0", "arena1", "arena2", "arena3", "arena4" };
    for (int i = 0; i < kNumArenaSlots; ++i)
    {
        registerMemberVariable(kArenaSlotNames[i], &m_pArenaSlots[i]);
    }
    registerMemberVariable("mainCharacterMenuItem", &m_pMainCharacterMenuItem);
    // Seven character slots against five arena slots; fillCarouselSlots puts the selected entry in
    // the middle one, slot 3 here and slot 2 for arenas.
    static const char* const kCharacterSlotNames[kNumCharacterSlots] = {
        "character0", "character1", "character2", "character3", "character4", "character5", "character6"
    };
    for (int i = 0; i < kNumCharacterSlots; ++i)
    {
        registerMemberVariable(kCharacterSlotNames[i], &m_pCharacterSlots[i]);
    }
    registerMemberVariable("selectedCharacterNameLabel", &m_pSelectedCharacterNameLabel);
    registerMemberVariable("characterBio", &m_pCharacterBio);
    registerMemberVariable("arenaMainOptionLabel", &m_pArenaMainOptionLabel);
    registerMemberVariable("arenaMainOptionMenuItem", &m_pArenaMainOptionMenuItem);
    registerMemberVariable("characterSelectRoot", &m_pCharacterSelectRoot);
    registerMemberVariable("arenaSelectRoot", &m_pArenaSelectRoot);
    registerMemberVariable("googlePlaySignInMenuItem", &m_pGooglePlaySignInMenuItem);
    registerMemberVariable("googlePlaySignOutMenuItem", &m_pGooglePlaySignOutMenuItem);
    registerMemberVariable("fullScreenMenuItem", &m_pFullScreenMenuItem);
    registerMemberVariable("windowedMenuItem", &m_pWindowedMenuItem);
    registerMemberVariable("arenaModeScreen", &m_pArenaModeScreen);
    registerMemberVariable("moreScreen", &m_pMoreScreen);
    registerMemberVariable("resetSaveMenuItem", &m_pResetSaveMenuItem);

    // Gamepad selectors take the player number as an argument, menu item selectors take none; the
    // layout names which kind it calls.
    registerGamepadMenuSelector("onBack", vornscreen_gamepad_selector(TitleScreen::onBack));
    registerMenuItemSelector("onExit", vornscreen_selector(TitleScreen::onExitGame));
    registerMenuItemSelector("onStory", vornscreen_selector(TitleScreen::onStory));
    registerMenuItemSelector("onOpenMore", vornscreen_selector(TitleScreen::onOpenMore));
    registerMenuItemSelector("onCloseMore", vornscreen_selector(TitleScreen::onCloseMore));
    registerMenuItemSelector("onOnlineShowAchievements", vornscreen_selector(TitleScreen::onOnlineShowAchievements));
    registerMenuItemSelector("onOnlineShowLeaderboards", vornscreen_selector(TitleScreen::onOnlineShowLeaderboards));
    registerMenuItemSelector("onOnlineSignIn", vornscreen_selector(TitleScreen::onOnlineSignIn));
    registerMenuItemSelector("onOnlineSignOut", vornscreen_selector(TitleScreen::onOnlineSignOut));
    registerMenuItemSelector("onOpenControlsMenu", vornscreen_selector(TitleScreen::onOpenControlsMenu));
    registerMenuItemSelector("onCloseControlsMenu", vornscreen_selector(TitleScreen::onCloseControlsMenu));
    registerMenuItemSelector("onShowThingsILike", vornscreen_selector(TitleScreen::onShowThingsILike));
    registerMenuItemSelector("onHideThingsILike", vornscreen_selector(TitleScreen::onHideThingsILike));
    registerMenuItemSelector("onResetSave", vornscreen_selector(TitleScreen::onResetSave));
    registerMenuItemSelector("onMoreScreenBack", vornscreen_selector(TitleScreen::onMoreScreenBack));
    registerMenuItemSelector("onOpenArenas", vornscreen_selector(TitleScreen::onOpenArenas));
    registerMenuItemSelector("onCloseArenas", vornscreen_selector(TitleScreen::onCloseArenas));
    registerMenuItemSelector("onArenaStart", vornscreen_selector(TitleScreen::onArenaStart));
    registerMenuItemSelector("onArenaScores", vornscreen_selector(TitleScreen::onArenaScores));
    registerGamepadMenuSelector("onArenaScreenBack", vornscreen_gamepad_selector(TitleScreen::onArenaScreenBack));
    registerGamepadMenuSelector("arenaScreenLeft", vornscreen_gamepad_selector(TitleScreen::arenaScreenLeft));
    registerGamepadMenuSelector("arenaScreenRight", vornscreen_gamepad_selector(TitleScreen::arenaScreenRight));
    registerGamepadMenuSelector("characterMoveLeft", vornscreen_gamepad_selector(TitleScreen::characterMoveLeft));
    registerGamepadMenuSelector("characterMoveRight", vornscreen_gamepad_selector(TitleScreen::characterMoveRight));
    registerGamepadMenuSelector("arenaMoveLeft", vornscreen_gamepad_selector(TitleScreen::arenaMoveLeft));
    registerGamepadMenuSelector("arenaMoveRight", vornscreen_gamepad_selector(TitleScreen::arenaMoveRight));
    registerMenuItemSelector("onShowCharacterSelect", vornscreen_selector(TitleScreen::onShowCharacterSelect));
    registerMenuItemSelector("arenaMainOption", vornscreen_selector(TitleScreen::arenaMainOption));
    registerMenuItemSelector("onFullScreen", vornscreen_selector(TitleScreen::onFullScreen));
    registerMenuItemSelector("onWindowed", vornscreen_selector(TitleScreen::onWindowed));

    // Reads the title layout, which fills the registered members and links its items to the
    // selectors above. On failure nothing is connected, and m_bConnected stays false.
    if (!initWithCCBFile("title-screen"))
    {
        return false;
    }

    GameManager* manager = GameManager::getInstance();
    if (manager)
    {
        if (VornGameManager* game = dynamic_cast<VornGameManager*>(manager))
        {
            // Quitting a game to the title calls open() on this screen through the base class.
            game->getQuitToTitleSignal().connect(static_cast<VornScreen*>(this), &VornScreen::open);
        }
        // tickCredits runs on every game update from here on, and it returns early whenever the
        // credits are not visible.
        manager->getUpdateSignal().connect(this, &TitleScreen::tickCredits);
        if (OnlineManager* online = manager->getOnlineManager())
        {
            online->getHandlerConnectedSignal().connect(this, &TitleScreen::onOnlineStateChanged);
            online->getHandlerDisconnectedSignal().connect(this, &TitleScreen::onOnlineStateChanged);
        }
        // Set only inside the manager branch, so the destructor disconnects exactly what was
        // connected.
        m_bConnected = true;
    }

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (m_pScreenResLabel)
    {
        // A debug readout of window size, design size and scale, built here but hidden. Without a
        // game manager the design size falls back to the window and the scale to 1.
        CCSize design = manager ? manager->getPlayAreaSize() : win;
        float scale = manager ? manager->getResolutionScale() : 1.0f;
        char text[128];
        snprintf(text, sizeof(text), "Screen:%.0fx%.0f\nDesign:%.0fx%.0f\nScale:%.2f", win.width, win.height,
                 design.width, design.height, scale);
        m_pScreenResLabel->setString(text);
        m_pScreenResLabel->setVisible(false);
    }
    if (m_pBackdropSprite)
    {
        // Covers the whole window, cropping the longer side rather than leaving bars.
        CCSize art = m_pBackdropSprite->getContentSize();
        if (art.width > 0.0f && art.height > 0.0f)
        {
            // The larger of the two ratios is used, so the art covers both axes. For example, a
            // 1920x1080 window and 1024x768 art give max(1.875, 1.406) = 1.875, and the height
            // overflows and is cropped.
            m_pBackdropSprite->setScale(std::max(win.width / art.width, win.height / art.height));
        }
    }
    // The second uppercut sprite and the preview build label are laid out in the file but start
    // hidden.
    setNodeVisible(m_pSantaUppercutSprite, false);
    setNodeVisible(m_pPreviewBuildLabel, false);

    // Bios wrap at their laid-out width; the arena's widens on screens wider than the design.
    float factor = win.height > 0.0f ? (win.width / win.height) / 1.5f : 1.0f;
    if (m_pCharacterBio)
    {
        // The wrap width is the label's laid-out width times its horizontal scale, so text wraps
        // where the layout shows the box.
        m_pCharacterBio->setWidth(m_pCharacterBio->getScaleX() * m_pCharacterBio->getContentSize().width);
    }
    if (m_pArenaBioLabel)
    {
        // The factor is the window's aspect over 1.5: a 16:9 window gives 1.778 / 1.5 = 1.185,
        // widening the arena bio by about 18%; a 3:2 window gives 1. A zero-height window gives 1.
        m_pArenaBioLabel->setWidth(m_pArenaBioLabel->getScaleX() * m_pArenaBioLabel->getContentSize().width *
                                   factor);
    }

    // The frame the first arena slot shows in the layout becomes the locked arena image; it is
    // retained because refreshArenaSelect replaces the slot's frame later.
    if (m_pArenaSlots[0] && m_pArenaSlots[0]->displayFrame())
    {
        m_pLockedArenaFrame = m_pArenaSlots[0]->displayFrame();
        m_pLockedArenaFrame->retain();
    }

    // The helper is stored before init, so on failure the destructor still releases it.
    m_pArenaModeHelper = new ArenaModeHelper();
    if (!m_pArenaModeHelper->init())
    {
        CCLog("TitleScreen::initScreen - the arena tables cannot be read");
        return false;
    }
    m_nArenaPage = kArenaPage_CharacterSelect;
    m_nReturnTarget = kTitleReturn_MainMenu;

    // The difficulty chooser is added as a child and its creation reference is released at once,
    // so the node tree owns it; m_pDifficultyScreen only points at it.
    ChooseDifficultyScreen* difficulty = new ChooseDifficultyScreen();
    if (!difficulty->init())
    {
        // On failure the screen is cleaned up and its only reference released before initScreen
        // gives up.
        difficulty->cleanup();
        difficulty->release();
        return false;
    }
    m_pDifficultyScreen = difficulty;
    addChild(difficulty);
    difficulty->release();

    // The two flags come from the application object and are logged for diagnosis; both are false
    // without an application object.
    CCApplication* app = CCApplication::sharedApplication();
    bool ouya = app && app->isTargetPlatform(kTargetOuya);
    bool android = app && app->isTargetPlatform(kTargetAndroid);
    CCLog("CCApplication::sharedApplication()->isTargetPlatform(kTargetOUYA) == %d", ouya ? 1 : 0);
    CCLog("CCApplication::sharedApplication()->isTargetPlatform(kTargetAndroid) == %d", android ? 1 : 0);
    // Fails only when the things-I-like screen cannot be built; the other two control screens may
    // be missing.
    if (!initControlScreens())
    {
        return false;
    }
    // Remapping is for keyboards and desktop pads; the console build has neither entry. Without an
    // application object (tools, tests) this is the desktop engine.
    bool desktop = !app || app->isTargetPlatform(kTargetWindows) || app->isTargetPlatform(kTargetLinux) ||
                   app->isTargetPlatform(kTargetMacOS);
    // The controls entry needs a remap screen and a desktop platform, or Android that is not Ouya.
    bool controls = m_pRemapControlsScreen && (desktop || (android && !ouya));
    // m_pThingsILikeScreen is non-NULL here, because initControlScreens returned true only when it
    // was built; the entry shows only when at least one card was read.
    bool things = m_pThingsILikeScreen->getItems() && m_pThingsILikeScreen->getItems()->count() > 0;
    // The gamepad console build hides both entries whatever the checks above found.
    if (app && app->isTargetPlatform(kTargetGamepadConsole))
    {
        controls = false;
        things = false;
    }
    setNodeVisible(m_pControlsMenuItem, controls);
    setNodeVisible(m_pControlsLabel, controls);
    setNodeVisible(m_pThingsILikeMenuItem, things);
    setNodeVisible(m_pThingsILikeMenuLabel, things);

    // Credits are loaded once, here; the text and scroll container size are fixed from then on.
    loadCredits();
    // Sets the display mode items' first state, and the two observers below repeat it on each mode
    // change.
    onFullScreenChanged(NULL);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(TitleScreen::onFullScreenChanged), kEventFullscreen, NULL);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(TitleScreen::onFullScreenChanged), kEventWindowed, NULL);

    // The title starts hidden; open() shows it.
    hide();
    return true;
}

bool TitleScreen::addControlScreen(VornScreen* screen, const char* what, void (TitleScreen::*onClosing)())
{
    // Builds one child screen. On success its closing signal calls the given member and it is
    // added above the title at kControlScreenZ.
    const bool built = screen->init();
    if (built)
    {
        screen->getClosingSignal().connect(this, onClosing);
        addChild(screen, kControlScreenZ);
    }
    else
    {
        CCLog("TitleScreen::initControlScreens - the %s cannot be built", what);
        screen->cleanup();
    }
    // The reference from new is given up in both cases: after addChild the parent holds the
    // screen, and on failure the screen is not kept.
    screen->release();
    return built;
}

bool TitleScreen::initControlScreens()
{
    // The pad and controls screens are optional: the game goes on without them, their entries hidden.
    VornControllerConfigScreen* pad = new VornControllerConfigScreen();
    // Each pointer is set only when the build worked; on failure it stays NULL and the entries
    // that need it hide or refuse.
    m_pControllerConfigScreen = addControlScreen(pad, "pad set-up screen", &TitleScreen::onCloseControlsMenu) ? pad : NULL;
    RemapControlsScreen* remap = new RemapControlsScreen();
    m_pRemapControlsScreen = addControlScreen(remap, "controls screen", &TitleScreen::onCloseControlsMenu) ? remap : NULL;
    ThingsILikeScreen* things = new ThingsILikeScreen();
    m_pThingsILikeScreen = addControlScreen(things, "things-I-like screen", &TitleScreen::onHideThingsILike) ? things : NULL;
    // Only the things-I-like screen is required for the title to build.
    return m_pThingsILikeScreen != NULL;
}

void TitleScreen::setNodeVisible(CCNode* node, bool visible)
{
    if (node)
    {
        node->setVisible(visible);
    }
}

// True when the restart manager reports a saved checkpoint; false without a game manager or
// restart manager.
bool TitleScreen::hasCheckpoint()
{
    GameManager* manager = GameManager::getInstance();
    RestartManager* restart = manager ? manager->getRestartManager() : NULL;
    return restart && restart->getHasCheckpoint();
}

// Shows "begin" or "continue" on the story item, never both.
void TitleScreen::showStoryCaption()
{
    bool saved = hasCheckpoint();
    setNodeVisible(m_pBeginLabel, !saved);
    setNodeVisible(m_pContinueLabel, saved);
}

void TitleScreen::open()
{
    // Online items and the story caption are updated before the entry timeline, so they are right
    // as the screen comes in.
    setVisible(true);
    refreshOnlineItems();
    showStoryCaption();
    m_bOpening = true;
    // After an arena fight, m_nReturnTarget is the arena select, so the screen comes back into
    // that panel; otherwise it plays the plain entry.
    const char* timeline = m_nReturnTarget == kTitleReturn_ArenaSelect ? "onGameToArenaSelect" : "onEnter";
    // When no timeline starts and none is running, onOpened is called here so focus and touch
    // still come on.
    if (!startOrFinish(timeline, callfunc_selector(TitleScreen::onOpened), false) && !isTimelineRunning())
    {
        onOpened();
    }
    // The carousels are rebuilt on each open, because unlocks and the saved state may have changed
    // during play.
    refreshCharacterSelect();
    refreshArenaSelect();
    playMusic("Menu");
}

void TitleScreen::onOpened()
{
    // Touch, the opened signal and the default menu focus come on only once the entry is done.
    m_bOpening = false;
    setTouchEnabled(true);
    m_openedSignal.emit();
    focusDefaultMenu();
    if (m_nReturnTarget == kTitleReturn_ArenaSelect && m_pArenaSelectMenu)
    {
        // After a fight the arena page's menu takes the keys instead of the default menu.
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setActiveMenu(m_pArenaSelectMenu, -1);
    }
    // Clears the animation manager's completion callback.
    if (getAnimationManager())
    {
        getAnimationManager()->setAnimationCompletedCallback(NULL, NULL);
    }
    // The return target is used only once; the next open plays the plain entry unless onArenaStart
    // sets it again.
    m_nReturnTarget = kTitleReturn_MainMenu;
}

// Touch goes off first, then the screen hides.
void TitleScreen::close()
{
    setTouchEnabled(false);
    onClosed();
}

void TitleScreen::onClosed()
{
    setVisible(false);
}

// Busy while the screen's own timeline or the arena panel's timeline has a non-empty running
// sequence name; with no reader or panel, only the first is checked.
bool TitleScreen::isTimelineRunning()
{
    CCBAnimationManager* manager = getAnimationManager();
    const char* running = manager ? manager->getRunningSequenceName() : NULL;
    if (running && *running)
    {
        return true;
    }
    CCBAnimationManager* arena =
        m_pReader && m_pArenaModeScreen ? m_pReader->getAnimationManagerForNode(m_pArenaModeScreen) : NULL;
    running = arena ? arena->getRunningSequenceName() : NULL;
    return running && *running;
}

// Main menu --------------------------------------------------------------------------------

void TitleScreen::onStory()
{
    // Presses during any move are ignored.
    if (isTimelineRunning())
    {
        return;
    }
    m_nReturnTarget = kTitleReturn_MainMenu;
    AchievementsManager* achieved = achievements();
    // The difficulty chooser is offered only for a new game after the game has been completed
    // once; otherwise a new game starts on easy.
    if (!hasCheckpoint() && m_pDifficultyScreen && achieved &&
        achieved->isAchievementUnlocked("achievement.grandor.completed_game_1"))
    {
        // The chooser calls onDifficultyChosen with the choice, or with kDifficulty_MAX when it is
        // left without one.
        m_pDifficultyScreen->show(this, difficulty_selector(TitleScreen::onDifficultyChosen));
        return;
    }
    // When the "onStory" timeline cannot start, the story starts at once.
    if (!runTimeline("onStory", callfunc_selector(TitleScreen::onStoryTimelineDone), false))
    {
        onStoryTimelineDone();
    }
}

void TitleScreen::onStoryTimelineDone()
{
    // The title hides first, then a continue or a new game on easy is signalled, by whether a
    // checkpoint exists.
    onClosed();
    if (hasCheckpoint())
    {
        m_continueSignal.emit();
    }
    else
    {
        m_newGameSignal.emit(kDifficulty_Easy);
    }
}

void TitleScreen::onDifficultyChosen(int choice)
{
    // kDifficulty_MAX means no difficulty was picked: the menu is focused again and the title
    // stays.
    if (choice == kDifficulty_MAX)
    {
        onOpened();
        return;
    }
    m_newGameSignal.emit(choice);
    // The new game is signalled first, then the title hides.
    hide();
}

void TitleScreen::onBack(int player)
{
    CC_UNUSED_PARAM(player);
    // Back does nothing during a move, while hidden, or while the exit question is already up.
    if (isTimelineRunning() || !isVisible() || m_bMessageBoxOpen)
    {
        return;
    }
    // Only a question on screen blocks the next one; a box that failed to open leaves back working.
    MessageBoxScreen* box = MessageBoxScreen::showMessageBox(
        this, localized("MENU_EXIT_GAME_QUESTION"), NULL, NULL, messagebox_selector(TitleScreen::onExitGame),
        messagebox_selector(TitleScreen::onExitQuestionNo), messagebox_selector(TitleScreen::onExitGame));
    // Records whether the question is on screen; its no answer clears the flag through
    // onExitQuestionNo, and both other answers go to onExitGame.
    m_bMessageBoxOpen = box != NULL;
}

void TitleScreen::onExitQuestionNo()
{
    m_bMessageBoxOpen = false;
}

// Clears the box flag, then asks the system manager to quit; without one the game goes on and back
// works again.
void TitleScreen::onExitGame()
{
    m_bMessageBoxOpen = false;
    GameManager* manager = GameManager::getInstance();
    if (manager && manager->getSystemManager())
    {
        manager->getSystemManager()->quit();
    }
}

// Moves player 0's gamepad focus to the item; a NULL item is ignored.
void TitleScreen::selectItem(CCMenuItem* item)
{
    if (item)
    {
        CCMenuGamepadInputDispatcher::sharedDispatcher()->setFocusMenuItem(item, 0);
    }
}

// More panel ------------------------------------------------------------------------------

void TitleScreen::onOpenMore()
{
    // The more panel opens only when nothing moves.
    if (isTimelineRunning())
    {
        return;
    }
    // When "openMore" does not start, nothing else changes. When it does, its end puts the focus
    // on the panel's back item.
    if (!runTimeline("openMore", callfunc_selector(TitleScreen::focusMoreBack), false))
    {
        return;
    }
    refreshOnlineItems();
    if (m_pCreditsScrollView)
    {
        // The roll starts at the minimum container offset, the start of the lerp that tickCredits
        // runs toward the maximum.
        m_pCreditsScrollView->setContentOffset(m_pCreditsScrollView->minContainerOffset(), false);
    }
    playMusic("Credits");
}

void TitleScreen::focusMoreBack()
{
    selectItem(m_pMoreBackMenuItem);
}

void TitleScreen::onCloseMore()
{
    // The caption is updated at once, and the focus and menu music come back when "closeMore"
    // ends.
    runTimeline("closeMore", callfunc_selector(TitleScreen::onCloseMoreDone), false);
    showStoryCaption();
}

void TitleScreen::onCloseMoreDone()
{
    // Focus comes back through onOpened; then any actions on the credits container and any
    // selectors scheduled on the scroll view are stopped, ending a drag's deceleration.
    onOpened();
    if (m_pCreditsScrollView)
    {
        if (m_pCreditsScrollView->getContainer())
        {
            m_pCreditsScrollView->getContainer()->stopAllActions();
        }
        m_pCreditsScrollView->unscheduleAllSelectors();
    }
    playMusic("Menu");
}

void TitleScreen::onMoreScreenBack()
{
    // The back selector of the more panel is refused during a move.
    if (!isTimelineRunning())
    {
        onCloseMore();
    }
}

void TitleScreen::onOpenControlsMenu()
{
    // Needs the remap screen, which may be missing on this platform.
    if (!isTimelineRunning() && m_pRemapControlsScreen)
    {
        // The more panel plays its own slide-away timeline while the remap screen opens over it.
        runTimelineOnNode(m_pMoreScreen, "openControlsMenu", NULL);
        m_pRemapControlsScreen->open();
    }
}

void TitleScreen::onCloseControlsMenu()
{
    if (!isTimelineRunning())
    {
        // The panel slides back, and at its end the controls item gets the focus again; the remap
        // screen is closed in the same step.
        runTimelineOnNode(m_pMoreScreen, "closeControlsMenu", callfunc_selector(TitleScreen::focusControlsItem));
        if (m_pRemapControlsScreen)
        {
            m_pRemapControlsScreen->close();
        }
    }
}

void TitleScreen::focusControlsItem()
{
    selectItem(m_pControlsMenuItem);
}

void TitleScreen::onShowThingsILike()
{
    if (!isTimelineRunning() && m_pThingsILikeScreen)
    {
        // Uses the same slide-away timeline as the controls screen, since both cover the more
        // panel.
        runTimelineOnNode(m_pMoreScreen, "openControlsMenu", NULL);
        m_pThingsILikeScreen->open();
    }
}

void TitleScreen::onHideThingsILike()
{
    // Connected to the things-I-like screen's closing signal, so this runs each time that screen
    // closes: the panel slides back and the entry gets the focus.
    runTimelineOnNode(m_pMoreScreen, "closeControlsMenu", callfunc_selector(TitleScreen::focusThingsILikeItem));
}

void TitleScreen::focusThingsILikeItem()
{
    selectItem(m_pThingsILikeMenuItem);
}

void TitleScreen::onOnlineStateChanged(OnlineHandler* handler)
{
    CC_UNUSED_PARAM(handler);
    // Any online service connecting or disconnecting rebuilds the online items.
    refreshOnlineItems();
}

void TitleScreen::refreshOnlineItems()
{
    GameManager* manager = GameManager::getInstance();
    OnlineManager* online = manager ? manager->getOnlineManager() : NULL;
    SetupManager* setup = manager ? manager->getSetupManager() : NULL;
    // gp picks the Google Play labels over the plain ones when that handler is enabled in the
    // setup.
    bool gp = setup && setup->isOnlineHandlerEnabled("GooglePlayServices");
    bool on = online && online->isConnected();
    // Achievements and leaderboards show only while connected and when the online manager says it
    // can show them.
    bool ach = on && online->canShowAchievements();
    bool lb = on && online->canShowLeaderboards();
    // Each score, achievements and leaderboards entry has a plain label and a Google Play one; at
    // most one of each pair is visible, and the item shows whenever either does.
    setNodeVisible(m_pArenaScoresLabelGooglePlay, gp && lb);
    setNodeVisible(m_pArenaScoresLabel, !gp && lb);
    setNodeVisible(m_pArenaScoresMenuItem, lb);
    if (m_pArenaScoresMenuItem)
    {
        // The arena scores item is also disabled, so it cannot be pressed while hidden.
        m_pArenaScoresMenuItem->setEnabled(lb);
    }
    setNodeVisible(m_pAchievementsLabel, !gp && ach);
    setNodeVisible(m_pLeaderboardsLabel, !gp && lb);
    setNodeVisible(m_pAchievementsLabelGooglePlay, gp && ach);
    setNodeVisible(m_pLeaderboardsLabelGooglePlay, gp && lb);
    setNodeVisible(m_pAchievementsMenuItem, ach);
    setNodeVisible(m_pLeaderboardsMenuItem, lb);
    // Sign-in is offered only for Google Play while not connected.
    setNodeVisible(m_pGooglePlaySignInMenuItem, gp && !on);
    setNodeVisible(m_pGooglePlaySignOutMenuItem, false);
}

void TitleScreen::onOnlineShowAchievements()
{
    // Achievements open through each connected handler, while leaderboards below go through the
    // online manager.
    callConnectedOnlineHandlers(&OnlineHandler::showAchievements);
}

void TitleScreen::onOnlineShowLeaderboards()
{
    GameManager* manager = GameManager::getInstance();
    if (manager && manager->getOnlineManager())
    {
        manager->getOnlineManager()->showLeaderboards();
    }
}

void TitleScreen::onOnlineSignIn()
{
    GameManager* manager = GameManager::getInstance();
    if (manager && manager->getOnlineManager())
    {
        // Starts the Google Play sign-in; the connected signal then rebuilds the online items.
        manager->getOnlineManager()->connectGooglePlayServices();
    }
}

void TitleScreen::onOnlineSignOut()
{
    CCLog("onOnlineSignOut");
    // Shuts down each connected online service.
    callConnectedOnlineHandlers(&OnlineHandler::shutdown);
}

void TitleScreen::onResetSave()
{
    // Yes resets the save; no and the third answer only put the focus back on the reset item.
    MessageBoxScreen::showMessageBox(this, localized("MENU_RESET_SAVE_QUESTION"), localized("MENU_YES"),
                                     localized("MENU_NO"), messagebox_selector(TitleScreen::resetSave),
                                     messagebox_selector(TitleScreen::focusResetSaveItem),
                                     messagebox_selector(TitleScreen::focusResetSaveItem));
}

// Clears the checkpoint, all high scores, all achievements and the arena unlock progression, each
// when its manager exists.
void TitleScreen::resetSave()
{
    GameManager* manager = GameManager::getInstance();
    if (manager)
    {
        if (manager->getRestartManager())
        {
            manager->getRestartManager()->setHasCheckpoint(false);
        }
        if (manager->getHighScoreManager())
        {
            manager->getHighScoreManager()->resetAllScores();
        }
    }
    if (AchievementsManager* achieved = achievements())
    {
        achieved->resetAllAchievements();
    }
    if (m_pArenaModeHelper)
    {
        m_pArenaModeHelper->resetProgression();
    }
    // The story caption, both carousels and the main option are rebuilt, since the unlocks they
    // show have just been cleared.
    showStoryCaption();
    refreshCharacterSelect();
    refreshArenaSelect();
    focusResetSaveItem();
}

void TitleScreen::focusResetSaveItem()
{
    selectItem(m_pResetSaveMenuItem);
}

void TitleScreen::onFullScreen()
{
    GameManager* manager = GameManager::getInstance();
    if (manager && manager->getSystemManager())
    {
        manager->getSystemManager()->setFullscreen(true);
    }
    onFullScreenChanged(NULL);
    // The focus moves to the item for the other mode.
    selectItem(m_pWindowedMenuItem);
}

void TitleScreen::onWindowed()
{
    GameManager* manager = GameManager::getInstance();
    if (manager && manager->getSystemManager())
    {
        manager->getSystemManager()->setFullscreen(false);
    }
    onFullScreenChanged(NULL);
    selectItem(m_pFullScreenMenuItem);
}

void TitleScreen::onFullScreenChanged(CCObject* notification)
{
    CC_UNUSED_PARAM(notification);
    // The display mode is chosen on the command line ("-w"); the panel offers no switch.
    setNodeVisible(m_pFullScreenMenuItem, false);
    setNodeVisible(m_pWindowedMenuItem, false);
}

// Replaces each "<key>" with its localized text. For "<A> and <A>" with A giving "Alice", both
// tokens are replaced in one pass, and scanning goes on after the first replacement.
std::string TitleScreen::localizeCredits(const std::string& source)
{
    std::string text = source;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos)
    {
        // An unclosed "<" stops the scan, and the rest of the text stays as it is.
        size_t end = text.find('>', pos + 1);
        if (end == std::string::npos)
        {
            break;
        }
        // The key is the text between the brackets; "<>" gives an empty key.
        std::string key = text.substr(pos + 1, end - pos - 1);
        std::string token = "<" + key + ">";
        std::string value = localized(key.c_str());
        // Every occurrence at once; scanning goes on after this one's replacement, so a text
        // that itself holds "<...>" is never looked up again.
        size_t at = pos;
        // next is taken before the inner loop, so it is just past the first replacement's value,
        // the one at pos.
        size_t next = pos + value.size();
        while ((at = text.find(token, at)) != std::string::npos)
        {
            text.replace(at, token.size(), value);
            at += value.size();
        }
        pos = next;
    }
    return text;
}

// Junk in the credits would roll on screen as it is: each line that cannot be shown as meant is
// named (a text key the tables do not have, an unclosed "<", bytes that are not text).
void TitleScreen::reportUnusableCreditLines(const std::string& text)
{
    // Lines are counted from 1, as the log shows them.
    unsigned int number = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // The text after the last newline is checked as its own line; a newline that ends the text
        // adds no empty line.
        start = end + 1;
        ++number;
        std::string problem;
        for (unsigned char c : line)
        {
            // Control bytes other than tab and carriage return count as bad, so files with Windows
            // line ends pass; 0x7F is also bad.
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F)
            {
                problem = "it holds bytes that are not text";
                break;
            }
        }
        for (size_t open = line.find('<'); problem.empty() && open != std::string::npos; open = line.find('<', open + 1))
        {
            size_t close = line.find('>', open + 1);
            if (close == std::string::npos)
            {
                problem = "a \"<\" is not closed";
                break;
            }
            const std::string key = line.substr(open + 1, close - open - 1);
            LocaleManager* locale = LocaleManager::sharedLocaleManager();
            // A lookup that returns the key itself is treated as a key the tables do not have.
            // Without a locale manager, no key is reported.
            if (locale && key == locale->localize(key.c_str()))
            {
                problem = "<" + key + "> names no text";
            }
        }
        // At most one problem is named per line: the byte check comes first, then the first
        // unclosed "<" or unknown key.
        if (!problem.empty())
        {
            CCLog("ERROR: TitleScreen::loadCredits - credits.txt, line %u: %s", number, problem.c_str());
        }
    }
}

void TitleScreen::loadCredits()
{
    // The file is read in text mode; the buffer from getFileData is freed with delete[] once it is
    // copied.
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData("credits.txt", "rt", &size);
    std::string text;
    if (data)
    {
        text.assign(reinterpret_cast<const char*>(data), size);
        delete[] data;
    }
    else
    {
        // A missing file leaves the text empty, and the label shows nothing.
        CCLog("TitleScreen::loadCredits - cannot read 'credits.txt'");
    }
    // The check runs on the raw text, before localizing replaces the keys it looks at.
    reportUnusableCreditLines(text);
    text = localizeCredits(text);
    if (!m_pCreditsTextLabel)
    {
        return;
    }
    m_pCreditsTextLabel->setString(text.c_str());
    if (m_pCreditsScrollView && m_pCreditsScrollView->getContainer())
    {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        // The container is as wide as the window and as tall as the scaled label, so the scroll
        // range is the label height less the view height.
        float height = m_pCreditsTextLabel->getContentSize().height * m_pCreditsTextLabel->getScaleY();
        m_pCreditsScrollView->getContainer()->setContentSize(CCSize(win.width, height));
        // The label is centred in the container.
        m_pCreditsTextLabel->setPosition(ccp(win.width * 0.5f, height * 0.5f));
    }
}

void TitleScreen::tickCredits(float dt)
{
    CCScrollView* view = m_pCreditsScrollView;
    // No rolling while the view or an ancestor is hidden, while the player drags, or while a fling
    // still moves it by a pixel or more.
    if (!view || !ancestorsVisible(view) || view->isDragging() ||
        ccpLength(view->getScrollDistance()) >= 1.0f)
    {
        return;
    }
    CCPoint lo = view->minContainerOffset();
    CCPoint hi = view->maxContainerOffset();
    // Offsets run from lo to hi on y; the position is kept as a fraction t of that range.
    float range = hi.y - lo.y;
    if (range <= 0.0f)
    {
        // Credits that fit the view have nowhere to scroll.
        return;
    }
    CCPoint offset = view->getContentOffset();
    GameManager* manager = GameManager::getInstance();
    // The speed is in design pixels per second, times the resolution scale: at scale 2 the roll
    // moves 28 screen pixels per second.
    float speed = kCreditsRollSpeed * (manager ? manager->getResolutionScale() : 1.0f);
    // The current fraction plus dt*speed over the range. For example, a 1000-pixel range, offset
    // at 500 past lo, dt 0.016 and speed 14 give t = 0.5 + 0.000224.
    float t = (offset.y - lo.y) / range + dt * speed / range;
    // Clamped to [0, 1], so the roll stops at the end and stays there.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    view->setContentOffset(ccpLerp(lo, hi, t), false);
    // Reaching within 0.1% of the end sets the finished-credits achievement to full progress; this
    // repeats on each update while the roll stays at the end.
    if (t >= 0.999f)
    {
        if (AchievementsManager* achieved = achievements())
        {
            achieved->setAchievementProgress("achievement.grandor.finished_credits", 1.0f);
        }
    }
}

// Arena panel -----------------------------------------------------------------------------

int TitleScreen::wrapIndex(int index, int count)
{
    // An empty list gives index 0, so callers need not check the count first.
    if (count <= 0)
    {
        return 0;
    }
    // C++ % keeps the sign of the left side: -1 % 5 is -1, moved to 4, so stepping left from the
    // first entry reaches the last.
    int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// The entry for slot 0 is `back` before the selected one. Seven slots with back 3, selected 0 and
// ten entries give 7, so the slots show 7, 8, 9, 0, 1, 2, 3.
int TitleScreen::firstSlotIndex(int selected, int back, int count)
{
    return wrapIndex(selected - back, count);
}

// NULL for an index outside the slot array, as well as for a slot the layout did not name.
CCSprite* TitleScreen::getCharacterSlot(int slot)
{
    return slot >= 0 && slot < kNumCharacterSlots ? m_pCharacterSlots[slot] : NULL;
}

CCSprite* TitleScreen::getArenaSlot(int slot)
{
    return slot >= 0 && slot < kNumArenaSlots ? m_pArenaSlots[slot] : NULL;
}

// Without the helper, every fighter and arena counts as locked.
bool TitleScreen::isCharacterUnlocked(int index)
{
    return m_pArenaModeHelper && m_pArenaModeHelper->isCharacterUnlocked(index);
}

bool TitleScreen::isArenaUnlocked(int index)
{
    return m_pArenaModeHelper && m_pArenaModeHelper->isArenaUnlocked(index);
}

std::string TitleScreen::lockedHint(const char* lockedId, const char* achievement)
{
    // The lock text, then on a second line the text under "pre_" plus the achievement id: an
    // achievement "x" adds the text for "pre_x".
    std::string hint = localized(lockedId);
    AchievementsManager* achieved = achievements();
    // An achievement the game does not know has no hint worth showing.
    if (achievement && achieved && achieved->getAchievement(achievement))
    {
        hint += "\n";
        hint += localized((std::string("pre_") + achievement).c_str());
    }
    return hint;
}

void TitleScreen::onOpenArenas()
{
    if (isTimelineRunning())
    {
        return;
    }
    // Keys go to the arena panel as soon as its opening starts, and its end resets the carousel
    // positions.
    if (runTimeline("openArenas", callfunc_selector(TitleScreen::resetArenaPositions), false))
    {
        focusArenaPage();
    }
}

void TitleScreen::focusArenaPage()
{
    // The character page's menu is the fallback when the arena menu is missing or the page is
    // anything else.
    CCMenuGamepad* menu =
        m_nArenaPage == kArenaPage_ArenaSelect && m_pArenaSelectMenu ? m_pArenaSelectMenu : m_pCharacterSelectMenu;
    CCMenuGamepadInputDispatcher::sharedDispatcher()->setActiveMenu(menu, 0);
}

void TitleScreen::resetArenaPositions()
{
    // Puts the panel's carousel nodes back where the "resetPositions" timeline sets them.
    runTimelineOnNode(m_pArenaModeScreen, "resetPositions", NULL);
}

void TitleScreen::onCloseArenas()
{
    if (!isTimelineRunning())
    {
        runTimeline("closeArenas", callfunc_selector(TitleScreen::onOpened), false);
    }
}

void TitleScreen::onArenaScreenBack(int player)
{
    CC_UNUSED_PARAM(player);
    if (isTimelineRunning())
    {
        // The bar's back item pressed while the panel moves took the focus with it; Escape leaves
        // the focus where it was.
        if (!CCMenuGamepadInputDispatcher::sharedDispatcher()->getFocusMenuItem(0))
        {
            focusArenaPage();
        }
        return;
    }
    // Back from the character page closes the panel; from the arena page it returns to the
    // character page.
    if (m_nArenaPage == kArenaPage_CharacterSelect)
    {
        onCloseArenas();
    }
    else if (m_nArenaPage == kArenaPage_ArenaSelect)
    {
        setArenaPage(kArenaPage_CharacterSelect);
    }
}

// Turns a carousel by step. The timeline is the base name plus "Left" for a negative step and
// "Right" otherwise, such as "characterMoveLeft".
bool TitleScreen::slideCarousel(int step, int count, const std::string& timeline, int* index)
{
    if (count <= 0)
    {
        return false;
    }
    // The index moves only when the slide starts; the slots are filled for it when the slide ends,
    // in onCarouselSlideDone.
    if (!runTimelineOnNode(m_pArenaModeScreen, (timeline + (step < 0 ? "Left" : "Right")).c_str(),
                           callfunc_selector(TitleScreen::onCarouselSlideDone)))
    {
        // A slide that cannot start is kept as the queued step when the panel is mid-move, and the
        // index stays.
        queueCarouselStep(step);
        return false;
    }
    *index = wrapIndex(*index + step, count);
    return true;
}

void TitleScreen::moveCharacter(int step)
{
    // With no helper the count is 0, and slideCarousel refuses.
    const int count = m_pArenaModeHelper ? m_pArenaModeHelper->getNumCharacters() : 0;
    if (slideCarousel(step, count, "characterMove", &m_nSelectedCharacterIndex))
    {
        refreshCharacterSelect();
    }
}

void TitleScreen::moveArena(int step)
{
    const int count = m_pArenaModeHelper ? m_pArenaModeHelper->getNumArenas() : 0;
    if (slideCarousel(step, count, "arenaMove", &m_nSelectedArenaIndex))
    {
        refreshArenaSelect();
    }
}

void TitleScreen::queueCarouselStep(int step)
{
    // A press while the carousel slides is kept for the slide's end: one press, the latest.
    CCBAnimationManager* panel =
        m_pReader && m_pArenaModeScreen ? m_pReader->getAnimationManagerForNode(m_pArenaModeScreen) : NULL;
    // Only one step is kept: a second press during the same slide replaces the first.
    if (panel && panel->getRunningSequenceName())
    {
        m_nQueuedCarouselStep = step;
    }
}

// At a slide's end both carousels are refilled, and any queued step is replayed on the page that
// is now shown.
void TitleScreen::onCarouselSlideDone()
{
    refreshCharacterSelect();
    refreshArenaSelect();
    int step = m_nQueuedCarouselStep;
    // The queue is cleared before the replay, so a replay that itself cannot start may queue
    // again.
    m_nQueuedCarouselStep = 0;
    if (step != 0)
    {
        arenaScreenMove(step);
    }
}

// Pages other than the two known ones ignore the step.
void TitleScreen::arenaScreenMove(int step)
{
    if (m_nArenaPage == kArenaPage_CharacterSelect)
    {
        moveCharacter(step);
    }
    else if (m_nArenaPage == kArenaPage_ArenaSelect)
    {
        moveArena(step);
    }
}

// The carousel's gamepad selectors: which player pressed does not matter on the title.
void TitleScreen::characterMoveLeft(int) { moveCharacter(-1); }
void TitleScreen::characterMoveRight(int) { moveCharacter(1); }
void TitleScreen::arenaMoveLeft(int) { moveArena(-1); }
void TitleScreen::arenaMoveRight(int) { moveArena(1); }
void TitleScreen::arenaScreenLeft(int) { arenaScreenMove(-1); }
void TitleScreen::arenaScreenRight(int) { arenaScreenMove(1); }

void TitleScreen::onShowCharacterSelect()
{
    setArenaPage(kArenaPage_CharacterSelect);
}

void TitleScreen::setArenaPage(int page)
{
    // Asking for the page already shown does nothing, and no timeline plays.
    if (page == m_nArenaPage)
    {
        return;
    }
    m_nArenaPage = page;
    // A step queued on the old page must not turn the new page's carousel.
    m_nQueuedCarouselStep = 0;
    CCMenuGamepadInputDispatcher* dispatcher = CCMenuGamepadInputDispatcher::sharedDispatcher();
    if (page == kArenaPage_ArenaSelect)
    {
        // The main option's label changes only when the switch timeline started, so label and page
        // move together.
        if (runTimelineOnNode(m_pArenaModeScreen, "switchCharacterToArena", NULL) && m_pArenaMainOptionLabel)
        {
            m_pArenaMainOptionLabel->setString(localized("MENU_FIGHT"));
        }
        dispatcher->setActiveMenu(m_pArenaSelectMenu, -1);
    }
    else if (page == kArenaPage_CharacterSelect)
    {
        if (runTimelineOnNode(m_pArenaModeScreen, "switchArenaToCharacter", NULL) && m_pArenaMainOptionLabel)
        {
            m_pArenaMainOptionLabel->setString(localized("MENU_SELECT_ARENA"));
        }
        dispatcher->setActiveMenu(m_pCharacterSelectMenu, -1);
    }
    // The main option's enabled state now follows the new page's selected entry.
    refreshArenaMainOption();
}

void TitleScreen::arenaMainOption()
{
    if (!m_pArenaMainOptionMenuItem)
    {
        return;
    }
    if (isTimelineRunning() || !m_pArenaMainOptionMenuItem->isEnabled())
    {
        // A locked fighter or arena, or the panel still moving (a slide's end focuses nothing):
        // the press took the focus with it, and the keys must still reach the page.
        focusArenaPage();
        return;
    }
    // On the character page the main option moves to the arena page; on the arena page it starts
    // the fight.
    if (m_nArenaPage == kArenaPage_CharacterSelect)
    {
        setArenaPage(kArenaPage_ArenaSelect);
    }
    else if (m_nArenaPage == kArenaPage_ArenaSelect)
    {
        onArenaStart();
    }
}

void TitleScreen::onArenaStart()
{
    // Nothing starts during a move or when there are no arenas.
    if (isTimelineRunning() || !m_pArenaModeHelper || m_pArenaModeHelper->getNumArenas() <= 0)
    {
        return;
    }
    // A locked arena (or character) cannot be played, whichever item asked.
    if (!isArenaUnlocked(m_nSelectedArenaIndex) || !isCharacterUnlocked(m_nSelectedCharacterIndex))
    {
        return;
    }
    // Set before the timeline, so the next open() returns to the arena select with its menu
    // active.
    m_nReturnTarget = kTitleReturn_ArenaSelect;
    // When the "onArenaSelectToGame" timeline cannot start, the arena starts at once.
    if (!runTimeline("onArenaSelectToGame", callfunc_selector(TitleScreen::onArenaSelectToGameDone), false))
    {
        onArenaSelectToGameDone();
    }
}

void TitleScreen::onArenaSelectToGameDone()
{
    // The arena is fought with the fighter picked here; arena scripts keep that choice.
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    // The player's description is set from the chosen fighter's type: a type "x" loads "x.plist".
    // An empty or missing type leaves the player as it was.
    const char* character = m_pArenaModeHelper ? m_pArenaModeHelper->getCharacterType(m_nSelectedCharacterIndex) : NULL;
    if (game && game->getPlayer() && character && *character)
    {
        game->getPlayer()->setPlayerDesc(std::string(character) + ".plist");
    }
    std::string level = m_pArenaModeHelper ? m_pArenaModeHelper->getArenaLevelName(m_nSelectedArenaIndex) : "";
    // The arena's level name is signalled, or "" without a helper, then the title hides.
    m_startArenaSignal.emit(level.c_str());
    onClosed();
}

void TitleScreen::onArenaScores()
{
    GameManager* manager = GameManager::getInstance();
    OnlineManager* online = manager ? manager->getOnlineManager() : NULL;
    // The helper's current arena, which refreshArenaSelect sets only while the selected arena is
    // unlocked.
    const char* id = m_pArenaModeHelper ? m_pArenaModeHelper->getCurrentArenaLeaderboardID() : NULL;
    if (online && id)
    {
        online->showLeaderboard(id);
    }
}

void TitleScreen::fillCarouselSlots(CCSprite* const* slots, int numSlots, int selected, int count,
                                    const std::function<void(CCSprite*, int)>& fill)
{
    // The selected entry sits in the middle slot; the others wrap round the list.
    int index = firstSlotIndex(selected, numSlots / 2, count);
    // The index wraps after each slot, so a list shorter than the slots repeats: two entries in
    // five slots with 0 selected show 0, 1, 0, 1, 0.
    for (int slot = 0; slot < numSlots; ++slot, index = wrapIndex(index + 1, count))
    {
        if (slots[slot])
        {
            fill(slots[slot], index);
        }
    }
}

void TitleScreen::showCharacterInSlot(CCSprite* sprite, int index)
{
    // A locked fighter is tinted black, a silhouette of its idle pose.
    sprite->setColor(isCharacterUnlocked(index) ? ccc3(255, 255, 255) : ccc3(0, 0, 0));
    VornActorDesc* desc = m_pArenaModeHelper->getCharacterDesc(index);
    const std::vector<VornActionDesc*>* idles = desc ? &desc->getActionsForType(kVAT_Idle) : NULL;
    if (idles && !idles->empty())
    {
        // A random idle action of the fighter's is shown by its first frame, so the pose can
        // differ on each refresh; with no idle actions the slot keeps its frame.
        VornActionDesc* idle = (*idles)[rand() % idles->size()];
        CCArray* frames = idle ? idle->getFrames() : NULL;
        CCSpriteFrame* frame =
            frames && frames->count() ? dynamic_cast<CCSpriteFrame*>(frames->objectAtIndex(0)) : NULL;
        if (frame)
        {
            sprite->setDisplayFrame(frame);
        }
    }
}

void TitleScreen::refreshCharacterSelect()
{
    // With no fighters, the slots and texts stay as they were and only the main option is updated.
    const int count = m_pArenaModeHelper ? m_pArenaModeHelper->getNumCharacters() : 0;
    if (count > 0)
    {
        fillCarouselSlots(m_pCharacterSlots, kNumCharacterSlots, m_nSelectedCharacterIndex, count,
                          [this](CCSprite* sprite, int index) { showCharacterInSlot(sprite, index); });
        const int selected = m_nSelectedCharacterIndex;
        VornActorDesc* desc = m_pArenaModeHelper->getCharacterDesc(selected);
        // The stats show for the selected fighter, locked or not.
        m_pStatWidget->setRPGStats(desc);
        // Unlocked fighters show name and bio; locked ones show "LOCKED" and the unlock hint.
        if (isCharacterUnlocked(selected))
        {
            showEntryTexts(m_pSelectedCharacterNameLabel, m_pCharacterBio, desc ? desc->getDisplayName().c_str() : "",
                           m_pArenaModeHelper->getCharacterBio(selected));
        }
        else
        {
            const std::string hint =
                lockedHint("CHAR_SELECT_LOCKED", m_pArenaModeHelper->getCharacterUnlockAchievement(selected));
            showEntryTexts(m_pSelectedCharacterNameLabel, m_pCharacterBio, "LOCKED", hint.c_str());
        }
    }
    refreshArenaMainOption();
}

void TitleScreen::refreshArenaSelect()
{
    const int count = m_pArenaModeHelper ? m_pArenaModeHelper->getNumArenas() : 0;
    if (count > 0)
    {
        fillCarouselSlots(m_pArenaSlots, kNumArenaSlots, m_nSelectedArenaIndex, count, [this](CCSprite* sprite, int index) {
            // Locked arenas and arenas without a preview show the locked frame; when that is
            // missing too, the slot keeps its frame.
            CCSpriteFrame* preview = isArenaUnlocked(index) ? m_pArenaModeHelper->getArenaPreview(index) : NULL;
            CCSpriteFrame* frame = preview ? preview : m_pLockedArenaFrame;
            if (frame)
            {
                sprite->setDisplayFrame(frame);
            }
        });
        const int selected = m_nSelectedArenaIndex;
        if (isArenaUnlocked(selected))
        {
            // Only an unlocked selection becomes the helper's current arena, which onArenaScores
            // reads.
            m_pArenaModeHelper->setCurrentArenaIndex(selected);
            showEntryTexts(m_pArenaNameLabel, m_pArenaBioLabel, m_pArenaModeHelper->getArenaLocationName(selected),
                           m_pArenaModeHelper->getArenaBio(selected));
        }
        else
        {
            const std::string hint =
                lockedHint("ARENA_SELECT_LOCKED", m_pArenaModeHelper->getArenaUnlockAchievement(selected));
            showEntryTexts(m_pArenaNameLabel, m_pArenaBioLabel, "LOCKED", hint.c_str());
        }
    }
    refreshArenaMainOption();
}

void TitleScreen::refreshArenaMainOption()
{
    // A page other than the two known ones leaves the option locked.
    bool unlocked = false;
    if (m_nArenaPage == kArenaPage_CharacterSelect)
    {
        unlocked = isCharacterUnlocked(m_nSelectedCharacterIndex);
    }
    else if (m_nArenaPage == kArenaPage_ArenaSelect)
    {
        unlocked = isArenaUnlocked(m_nSelectedArenaIndex);
    }
    if (m_pArenaMainOptionLabel)
    {
        // A locked entry shows the option at half opacity and disables the item; arenaMainOption
        // then only restores the page's focus.
        m_pArenaMainOptionLabel->setOpacity(unlocked ? 255 : 128);
    }
    if (m_pArenaMainOptionMenuItem)
    {
        m_pArenaMainOptionMenuItem->setEnabled(unlocked);
    }
}

NS_CC_END
