/*
 * Loads an actor kind's description from a plist dictionary and keeps the player's progression for
 * that kind. A file naming a "BaseDesc" has that base file loaded first, recursively, into the
 * same object, and the derived pass then overwrites or merges on top of it. Actions are held in a
 * name-keyed dictionary and in per-type lists that retain their entries, and one action is picked
 * at random from a list when a move starts. Stat points and experience are read from and written
 * to CCUserDefault under keys built from the kind's name. Health, speed and power interpolate the
 * kind's player or enemy stats by a progress fraction.
 */
#include "VornActorDesc.h"

#include "CCConsole.h"
#include "CCFileUtils.h"
#include "CCSpriteFrame.h"
#include "CCTextureCache.h"
#include "CCUserDefault.h"
#include "SFXManager.h"
#include "VornAchievementsManager.h"
#include "VornActionDesc.h"
#include "VornGameManager.h"
#include "VornRPGStats.h"

#include <algorithm>
#include <cstdlib>

NS_CC_BEGIN

namespace
{
// Shared empty list: returned for action types out of range, and used by the destructor to clear
// every per-type list.
const std::vector<VornActionDesc*> kNoActions;

void saveInt(CCUserDefault* store, const std::string& key, int value)
{
    store->setIntegerForKey(key.c_str(), value);
}
} // namespace

// These values are the starting point for the first pass, which is the base pass when the file
// names a base.
VornActorDesc::VornActorDesc()
    : m_bCanFallOver(true),
      m_pActions(NULL),
      m_nXPPoints(0),
      m_nXPPointsSinceUpgrade(0),
      m_fHealthRegen(0.0f),
      m_fMass(1.0f),
      m_fGravity(-9.0f),
      m_bounds(0.0f, 0.0f),
      m_anchorPoint(0.0f, 0.0f),
      m_pShadowTexture(NULL),
      m_nRandomColourMod(0),
      m_bUseMonoRandomColour(true),
      m_pScriptEngine(NULL),
      m_pPlayerStats(NULL),
      m_pEnemyStats(NULL),
      m_nBaseDepth(0),
      m_pNames(NULL),
      m_bBotEngineFailed(false)
{
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        m_minRPGPoints[i] = 0;
        // A stat's points lie in [min, max], so getMaxXPLevel is kRPG_MAX * (MAX_NUM_RPG_LEVELS -
        // 1) while every minimum stays 0.
        m_maxRPGPoints[i] = MAX_NUM_RPG_LEVELS - 1;
        m_numRPGPoints[i] = 0;
    }
    for (int i = 0; i < kXPLevelTableSize; ++i)
    {
        // Filled for real by buildXPLevelTable once the player stats are known.
        m_XPLevelTable[i] = 0;
    }
}

// The per-type lists are cleared before the dictionary goes, because each list holds its own
// retain on the actions it names.
VornActorDesc::~VornActorDesc()
{
    setScriptEngine(NULL);
    for (int t = 0; t < kVAT_MAX; ++t)
    {
        setActionsForType(t, kNoActions);
    }
    // Actions point at each other (follow-ups); cut those links so every action can go.
    CCDictElement* element = NULL;
    CCDICT_FOREACH(m_pActions, element)
    {
        static_cast<VornActionDesc*>(element->getObject())->releaseLinks();
    }
    setActions(NULL);
    CC_SAFE_RELEASE(m_pNames);
    setShadowTexture(NULL);
    setPlayerStats(NULL);
    setEnemyStats(NULL);
}

bool VornActorDesc::initWithFile(const char* fileName)
{
    if (!fileName)
    {
        return false;
    }
    // The relative name, not the full path, goes on to initWithDictionary, so m_name comes from
    // the name as given.
    const char* path = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(fileName);
    CCDictionary* dict = CCDictionary::createWithContentsOfFileThreadSafe(path);
    if (!dict)
    {
        return false;
    }
    bool loaded = initWithDictionary(dict, fileName);
    // Released on both success and failure.
    dict->release();
    return loaded;
}

// Runs twice on the same object for a derived kind: once nested for the base, then for the derived
// file. m_nBaseDepth tells the passes apart.
bool VornActorDesc::initWithDictionary(CCDictionary* dict, std::string fileName)
{
    std::string baseName;
    if (VornDictionary::getString(dict, "BaseDesc", &baseName))
    {
        // The base fills everything first, with this list's prefix already in place for its frames.
        VornDictionary::getString(dict, "SpritePrefix", &m_spritePrefix);
        bool baseLoaded = false;
        // Caps the chain of bases, so a base that names itself, or a loop of bases, stops at
        // kMaxBaseDepth instead of recursing without end.
        if (m_nBaseDepth < kMaxBaseDepth)
        {
            ++m_nBaseDepth;
            // The base is named by content: only a file of the game's resources.
            const std::string baseFile = baseName + ".plist";
            baseLoaded = !CCFileUtils::sharedFileUtils()
                              ->fullPathForContentName(baseFile, "VornActorDesc BaseDesc")
                              .empty() &&
                         initWithFile(baseFile.c_str());
            // Back at 0 in the outermost pass, which is the only pass that runs the enemy script.
            --m_nBaseDepth;
        }
        if (!baseLoaded)
        {
            CCLog("VornActorDesc::initWithDictionary - base '%s' not loaded for '%s'\n", baseName.c_str(),
                  fileName.c_str());
        }
    }

    // Every kind's enemy script runs in a state of its own.
    VornScriptEngine* scripts = new VornScriptEngine();
    setScriptEngine(scripts);
    scripts->release();

    m_fileName = fileName;
    // "Ninja.plist" gives "Ninja". Without ".plist", find returns npos and the whole name is kept.
    // The base pass sets the base's name, and the derived pass then replaces it.
    m_name = fileName.substr(0, fileName.find(".plist"));

    // Must come before loadRPGPoints, whose buildXPLevelTable reads the XP base and bump from the
    // player stats made here.
    initStats();
    loadRPGPoints();

    CCArray* names = NULL;
    // "Names" is required: without it the load fails, after the stats and saved points are already
    // loaded.
    if (!VornDictionary::getArray(dict, "Names", &names))
    {
        CCLog("VornActorDesc::initWithDictionary - Unable to get 'Names' values\n");
        return false;
    }
    // The array from getArray is kept without another retain; it is released when a later pass
    // replaces it or in the destructor.
    CC_SAFE_RELEASE(m_pNames);
    m_pNames = names;

    VornDictionary::getString(dict, "DefaultAttackHitSFX", &m_defaultAttackHitSFX);
    VornDictionary::getString(dict, "DieSFX", &m_dieSFX);
    VornDictionary::getBool(dict, "CanFallOver", &m_bCanFallOver);
    VornDictionary::getFloat(dict, "HealthRegen", &m_fHealthRegen);
    VornDictionary::getPoint(dict, "AnchorPoint", &m_anchorPoint);
    VornDictionary::getFloat(dict, "Mass", &m_fMass);
    VornDictionary::getFloat(dict, "Gravity", &m_fGravity);
    VornDictionary::getSize(dict, "Bounds", &m_bounds);
    VornDictionary::getInt(dict, "RandomColourMod", &m_nRandomColourMod);
    VornDictionary::getBool(dict, "UseMonoRandomColour", &m_bUseMonoRandomColour);

    std::string sheet;
    // With prefix "Red" and sheet "Ninja.plist", both "Ninja.plist" and "RedNinja.plist" must
    // load, or the whole description fails.
    if (VornDictionary::getString(dict, "SpriteSheet", &sheet))
    {
        // A throwaway action used only for its sheet loading.
        VornActionDesc loader;
        bool loaded = loader.initSpriteSheet(sheet.c_str());
        // A derived kind draws from its own copy of the sheet, named with its prefix.
        if (loaded && !m_spritePrefix.empty())
        {
            loaded = loader.initSpriteSheet((m_spritePrefix + sheet).c_str());
        }
        if (!loaded)
        {
            CCLog("VornActionDesc::initWithDictionary - Error loading spritesheet '%s'\n", sheet.c_str());
            return false;
        }
    }

    // Optional: a derived file's actions merge into the base's by name instead of replacing the
    // whole set.
    CCDictionary* actions = dict ? dynamic_cast<CCDictionary*>(dict->objectForKey("Actions")) : NULL;
    if (actions && !initActions(actions))
    {
        return false;
    }

    // Done after the actions exist, because the type lists look actions up by name.
    initActionTypeLists(dict);

    std::string shadow;
    // The shadow is set only when "<name>.png" resolves as content. Otherwise the base's shadow,
    // if any, stays.
    if (VornDictionary::getString(dict, "Shadow", &shadow) &&
        !CCFileUtils::sharedFileUtils()->fullPathForContentName(shadow + ".png", "VornActorDesc Shadow").empty())
    {
        setShadowTexture(NULL);
        setShadowTexture(CCTextureCache::sharedTextureCache()->addImage((shadow + ".png").c_str()));
    }

    // A derived kind without a script of its own keeps its base's. The base's pass only names the
    // script: the derived pass runs it, in the state made above.
    const std::string baseScript = m_botEngineFile;
    VornDictionary::getString(dict, "BotEngine", &m_botEngineFile);
    m_bBotEngineFailed = false;
    // Runs only in the outermost pass, so for a derived kind the script runs once, in the final
    // engine.
    if (m_nBaseDepth == 0 && !m_botEngineFile.empty() && !runBotEngine(m_botEngineFile))
    {
        recoverFromFailedScript(baseScript);
    }

    preloadSFX();
    return true;
}

// Succeeds only when the file resolves, executes, and actually defines code.
bool VornActorDesc::runBotEngine(const std::string& file)
{
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForContentName(file, "VornActorDesc BotEngine");
    if (path.empty() || !m_pScriptEngine->executeScriptFile(file.c_str()))
    {
        return false;
    }
    if (VornScriptEngine::holdsNoCode(file.c_str()))
    {
        // It runs without an error but gives the enemies nothing to think with: treated as a failure.
        CCLog("VornActorDesc::runBotEngine - enemy script '%s' is empty", file.c_str());
        return false;
    }
    return true;
}

// Gives the kind a fresh engine, then tries the base's script. If that also fails or cannot be
// tried, m_bBotEngineFailed is set.
void VornActorDesc::recoverFromFailedScript(const std::string& baseScript)
{
    // Whatever ran before the failure is dropped: half a script is not called into.
    const std::string failed = m_botEngineFile;
    VornScriptEngine* scripts = new VornScriptEngine();
    setScriptEngine(scripts);
    scripts->release();
    // Equal names mean the derived file had no script of its own, so running it again would fail
    // the same way.
    if (!baseScript.empty() && baseScript != failed && runBotEngine(baseScript))
    {
        m_botEngineFile = baseScript;
        CCLog("VornActorDesc::initWithDictionary - enemy script '%s' of %s failed; its enemies use '%s'",
              failed.c_str(), m_fileName.c_str(), baseScript.c_str());
        return;
    }
    m_bBotEngineFailed = true;
    CCLog("VornActorDesc::initWithDictionary - enemy script '%s' of %s failed; its enemies stand idle", failed.c_str(),
          m_fileName.c_str());
}

// Merges an "Actions" dictionary into m_pActions. A name already present is reinitialised in
// place, so the base's version is overwritten by the derived one. A new name gets a new
// VornActionDesc. On the first action that fails to load, the method returns false and leaves the
// earlier ones stored.
bool VornActorDesc::initActions(CCDictionary* actions)
{
    if (!m_pActions)
    {
        setActions(VornDictionary::create());
    }
    CCDictElement* element = NULL;
    CCDICT_FOREACH(actions, element)
    {
        CCDictionary* source = dynamic_cast<CCDictionary*>(element->getObject());
        if (!source)
        {
            continue;
        }
        std::string name = element->getStrKey();
        // Each action is initialised from its own copy of its entry.
        CCDictionary* copy = CCDictionary::createWithDictionary(source);
        VornActionDesc* action = getActionDesc(name);
        if (action)
        {
            // Balances the release below, so the existing and the new path each give up exactly
            // one reference.
            action->retain();
        }
        else
        {
            action = new VornActionDesc();
        }
        bool loaded = action->initWithDictionary(copy, this, name);
        if (loaded)
        {
            m_pActions->setObject(action, name);
        }
        action->release();
        if (!loaded)
        {
            return false;
        }
    }

    // Runs only after every action of this pass is stored, so follow-ups can refer to actions
    // defined later in the file or in the base.
    CCDICT_FOREACH(m_pActions, element)
    {
        static_cast<VornActionDesc*>(element->getObject())->initPostLoad();
    }
    return true;
}

// For a type named T, key T names one action (by default the action called T), and "T_Array" lists
// several and replaces that single one. Listed names that are not actions are skipped, so an array
// of unknown names leaves the type empty. When neither key resolves, the earlier pass's list
// stays.
void VornActorDesc::initActionTypeLists(CCDictionary* dict)
{
    for (int t = 0; t < kVAT_MAX; ++t)
    {
        const std::string& typeName = kActionTypeNames[t];
        std::string actionName = typeName;
        VornDictionary::getString(dict, typeName, &actionName);
        VornActionDesc* action = getActionDesc(actionName);
        if (action)
        {
            setActionsForType(t, std::vector<VornActionDesc*>(1, action));
        }

        CCArray* names = NULL;
        if (VornDictionary::getArray(dict, typeName + "_Array", &names))
        {
            std::vector<VornActionDesc*> chosen;
            CCObject* object = NULL;
            CCARRAY_FOREACH(names, object)
            {
                CCString* name = dynamic_cast<CCString*>(object);
                VornActionDesc* listed = name ? getActionDesc(name->getCString()) : NULL;
                if (listed)
                {
                    chosen.push_back(listed);
                }
            }
            // getArray hands over a retained array, which is released here once read.
            names->release();
            setActionsForType(t, chosen);
        }
    }
}

// With an action in both the old and the new list, releasing first could free it before it is
// retained again.
void VornActorDesc::setActionsForType(int actionType, const std::vector<VornActionDesc*>& actions)
{
    // Retain the new entries first: the lists may share actions.
    for (VornActionDesc* action : actions)
    {
        action->retain();
    }
    for (VornActionDesc* action : m_actionsByType[actionType])
    {
        action->release();
    }
    m_actionsByType[actionType] = actions;
}

VornActionDesc* VornActorDesc::getActionDesc(const std::string& name)
{
    return m_pActions ? dynamic_cast<VornActionDesc*>(m_pActions->objectForKey(name)) : NULL;
}

VornActionDesc* VornActorDesc::getStartAction(int actionType)
{
    const std::vector<VornActionDesc*>& actions = getActionsForType(actionType);
    if (actions.empty())
    {
        return NULL;
    }
    // With 3 actions and rand() = 40000: 40000 & 0x7FFF = 7232, and 7232 % 3 = 2, so the third
    // action is chosen.
    return actions[(rand() & 0x7FFF) % actions.size()];
}

const std::vector<VornActionDesc*>& VornActorDesc::getActionsForType(int actionType) const
{
    return (actionType >= 0 && actionType < kVAT_MAX) ? m_actionsByType[actionType] : kNoActions;
}

std::string VornActorDesc::getDisplayName()
{
    // The first entry of "Names", or an empty string when the list is empty or its first entry is
    // not a string.
    CCString* name = (m_pNames && m_pNames->count() > 0) ? dynamic_cast<CCString*>(m_pNames->objectAtIndex(0)) : NULL;
    return name ? name->getCString() : std::string();
}

CCSpriteFrame* VornActorDesc::getDefaultSpriteFrame()
{
    // A random idle action is picked, so with several idle actions the frame can differ between
    // calls.
    VornActionDesc* idle = getStartAction(kVAT_Idle);
    CCArray* frames = idle ? idle->getFrames() : NULL;
    if (!frames || frames->count() == 0)
    {
        return NULL;
    }
    return dynamic_cast<CCSpriteFrame*>(frames->objectAtIndex(0));
}

// Preloads this kind's own sounds, then each action's. The kind's sounds are skipped when there is
// no game or SFX manager.
void VornActorDesc::preloadSFX()
{
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    SFXManager* sfx = game ? game->getSFXManager() : NULL;
    if (sfx)
    {
        if (!m_defaultAttackHitSFX.empty())
        {
            sfx->preloadSFX(m_defaultAttackHitSFX.c_str());
        }
        if (!m_dieSFX.empty())
        {
            sfx->preloadSFX(m_dieSFX.c_str());
        }
    }
    CCDictElement* element = NULL;
    CCDICT_FOREACH(m_pActions, element)
    {
        static_cast<VornActionDesc*>(element->getObject())->preloadSFX();
    }
}

// ---------------------------------------------------------------------------------------------
// Progression

void VornActorDesc::initStats()
{
    // Both stat sets are looked up by m_name. With no game manager, null setups are passed.
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    VornRPGStats* player = new VornRPGStats();
    player->initWithCharacterSetups(m_name.c_str(), game ? game->getPlayerCharacterSetups() : NULL);
    setPlayerStats(player);
    player->release();

    VornRPGStats* enemy = new VornRPGStats();
    enemy->initWithCharacterSetups(m_name.c_str(), game ? game->getEnemyCharacterSetups() : NULL);
    setEnemyStats(enemy);
    enemy->release();
}

void VornActorDesc::loadRPGPoints()
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        // Name "Ninja" and stat 2 give the key "Ninja_RPG_2". Missing keys read as 0.
        std::string key = m_name + "_RPG_" + std::to_string(i);
        // Only this character's saved points count (a base list read first leaves its own behind),
        // kept within the stat's range so the XP level stays inside the cost table.
        int saved = store->getIntegerForKey(key.c_str(), 0);
        // With min 1 and max 9, a saved 0 becomes 1 and a saved 12 becomes 9.
        m_numRPGPoints[i] = std::min(std::max(saved, m_minRPGPoints[i]), m_maxRPGPoints[i]);
    }
    m_nXPPoints = store->getIntegerForKey((m_name + "_XPPoints").c_str(), 0);
    m_nXPPointsSinceUpgrade = store->getIntegerForKey((m_name + "_XPPointsSinceUpgrade").c_str(), 0);
    buildXPLevelTable();
}

// Each level costs bump * 1.5 more than the one before, truncated to int. Base 100 and bump 20
// give 100, 130, 160... Without player stats, 1.0 and 1.0 give 1, 2, 3, 4...
void VornActorDesc::buildXPLevelTable()
{
    float base = m_pPlayerStats ? m_pPlayerStats->getXPLevelBase() : 1.0f;
    float bump = m_pPlayerStats ? m_pPlayerStats->getXPLevelBump() : 1.0f;
    m_XPLevelTable[0] = (int)base;
    for (int level = 1; level < kXPLevelTableSize; ++level)
    {
        m_XPLevelTable[level] = (int)((float)m_XPLevelTable[level - 1] + bump * 1.5f);
    }
}

void VornActorDesc::saveRPGPoints()
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        saveInt(store, m_name + "_RPG_" + std::to_string(i), m_numRPGPoints[i]);
    }
    saveInt(store, m_name + "_XPPoints", m_nXPPoints);
    saveInt(store, m_name + "_XPPointsSinceUpgrade", m_nXPPointsSinceUpgrade);
    // Writes every key, then flushes once.
    store->flush();
}

// Back to each stat's minimum with no experience, and saved at once.
void VornActorDesc::resetProgression()
{
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        m_numRPGPoints[i] = m_minRPGPoints[i];
    }
    m_nXPPoints = 0;
    m_nXPPointsSinceUpgrade = 0;
    saveRPGPoints();
}

int VornActorDesc::getMinRPGPoints(int stat)
{
    return isStat(stat) ? m_minRPGPoints[stat] : 0;
}

int VornActorDesc::getMaxRPGPoints(int stat)
{
    return isStat(stat) ? m_maxRPGPoints[stat] : 0;
}

int VornActorDesc::getNumRPGPoints(int stat)
{
    return isStat(stat) ? m_numRPGPoints[stat] : 0;
}

// Points spent above the minimums: minimums of 0 and points {2, 1, 0} give level 3.
int VornActorDesc::getXPLevel()
{
    int level = 0;
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        level += m_numRPGPoints[i] - m_minRPGPoints[i];
    }
    return level;
}

int VornActorDesc::getMaxXPLevel()
{
    int level = 0;
    for (int i = 0; i < kRPG_MAX; ++i)
    {
        level += m_maxRPGPoints[i] - m_minRPGPoints[i];
    }
    return level;
}

bool VornActorDesc::hasMaxXPLevel()
{
    return getXPLevel() == getMaxXPLevel();
}

// Cost of the given level; 0 outside the table.
int VornActorDesc::getMaxXPPoints(int level)
{
    return (level >= 0 && level < kXPLevelTableSize) ? m_XPLevelTable[level] : 0;
}

// Counts the levels that the banked and the pending experience could buy from the current level.
// Start level 0, costs 100 and 130, and 250 points: 250 buys level 0 (150 left), and 150 buys
// level 1 (20 left), so the result is 2 when the maximum allows it.
int VornActorDesc::getNumXPLevelsSinceUpgrade()
{
    int start = getXPLevel();
    int maxLevel = getMaxXPLevel();
    int points = m_nXPPointsSinceUpgrade + m_nXPPoints;
    int level = start;
    // Experience that reaches a level's cost buys it (a full bar is a level). Stopping at the last
    // level also ends the walk when a table's costs are zero or negative.
    while (level < maxLevel && points >= getMaxXPPoints(level))
    {
        points -= getMaxXPPoints(level);
        ++level;
    }
    return level - start;
}

void VornActorDesc::increaseXPPoints(int points)
{
    // Stops accruing once the levels already affordable reach the maximum.
    if (getXPLevel() + getNumXPLevelsSinceUpgrade() != getMaxXPLevel())
    {
        m_nXPPointsSinceUpgrade += points;
    }
}

void VornActorDesc::updateRunningXPPointsTotal()
{
    // Moves the pending experience into the running total and saves it.
    m_nXPPoints += m_nXPPointsSinceUpgrade;
    m_nXPPointsSinceUpgrade = 0;
    saveRPGPoints();
}

bool VornActorDesc::increaseRPGPoints(int stat)
{
    if (!isStat(stat) || m_numRPGPoints[stat] >= m_maxRPGPoints[stat])
    {
        return false;
    }
    // The cost of the level being left is taken before the stat rises, since raising it first
    // would make getXPLevel point at the next level's cost.
    m_nXPPoints -= getMaxXPPoints(getXPLevel());
    m_numRPGPoints[stat] += 1;
    saveRPGPoints();

    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    VornAchievementsManager* achievements = game ? game->getAchievementsManager() : NULL;
    if (achievements)
    {
        achievements->onRPGPointsIncreased(this);
    }
    return true;
}

// Kinds other than player and enemy give NULL, which makes the stat getters below return 0.
VornRPGStats* VornActorDesc::statsForKind(int characterKind)
{
    if (characterKind == kCharacter_Player)
    {
        return m_pPlayerStats;
    }
    return characterKind == kCharacter_Enemy ? m_pEnemyStats : NULL;
}

float VornActorDesc::getRPGPointsProgress(int characterKind, int stat)
{
    if (characterKind == kCharacter_Player)
    {
        // Points 1 give 0, points 10 give 1, and points 5 give 4/9 ≈ 0.44.
        return (float)(getNumRPGPoints(stat) - 1) / 9.0f;
    }
    // Enemies grow with the game, not with their own points.
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    if (!game)
    {
        return 0.0f;
    }
    if (game->getGameMode() == kVornGameMode_Arena)
    {
        return 0.5f;
    }
    // Story difficulty picks the enemy progress: Normal 0.5, Hard 1.0, and any other level 0.
    switch (game->getStoryDifficultyLevel())
    {
    case kDifficulty_Normal: return 0.5f;
    case kDifficulty_Hard: return 1.0f;
    default: return 0.0f;
    }
}

float VornActorDesc::getHealth(int characterKind)
{
    VornRPGStats* stats = statsForKind(characterKind);
    if (!stats)
    {
        return 0.0f;
    }
    float t = getRPGPointsProgress(characterKind, kRPG_Health);
    // Minimum 100, maximum 200 and t = 0.5 give 150.
    return stats->getMinHealth() + (stats->getMaxHealth() - stats->getMinHealth()) * t;
}

float VornActorDesc::getSpeed(int characterKind)
{
    VornRPGStats* stats = statsForKind(characterKind);
    if (!stats)
    {
        return 0.0f;
    }
    float t = getRPGPointsProgress(characterKind, kRPG_Speed);
    return stats->getMinSpeed() + (stats->getMaxSpeed() - stats->getMinSpeed()) * t;
}

float VornActorDesc::getPower(int characterKind, int actionType)
{
    VornRPGStats* stats = statsForKind(characterKind);
    if (!stats)
    {
        return 0.0f;
    }
    // The stat that scales power depends on the action type, as the stats map it.
    float t = getRPGPointsProgress(characterKind, stats->getActionStat(actionType));
    float minPower = stats->getMinPower(actionType);
    return minPower + (stats->getMaxPower(actionType) - minPower) * t;
}

NS_CC_END
