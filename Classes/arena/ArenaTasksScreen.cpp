/*
 * Runs the arena HUD overlay, with three task slots (a label and bar each) and a banner used to
 * celebrate finished tasks. init builds and retains the displays, loads the layout, holds the
 * arena manager and connects to the game's update signal, the arena-ended signal and each slot's
 * progress, completed and spare signals. The destructor disconnects these only when m_bFollowing
 * is set. Completed and spare signals queue TaskPopupItems and detach that slot's progress
 * listener. updatePopups then pauses the game and plays the intro, one timeline per item and the
 * outro, and onPopupOutroFinished resumes play and emits the popups-finished signal.
 */
#include "ArenaTasksScreen.h"

#include "ArenaManager.h"
#include "ArenaTaskDisplay.h"
#include "ArenaTaskInstance.h"
#include "VornGameManager.h"

#include <cstdio>

NS_CC_BEGIN

ArenaTasksScreen::ArenaTasksScreen()
    : m_pPopupDisplay(NULL), m_pOldTaskDisplay(NULL), m_bPopupPhase(false), m_pArena(NULL), m_bFollowing(false)
{
    // Starting the slots at NULL lets init's CC_SAFE_RELEASE and the destructor run even when init
    // never filled them.
    for (int i = 0; i < kNumSlots; ++i)
    {
        m_taskDisplays[i] = NULL;
    }
}

ArenaTasksScreen::~ArenaTasksScreen()
{
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    // The arena manager is held, so its signals are always there to leave; the game manager's
    // only while it is the live one.
    if (m_bFollowing && game)
    {
        game->getUpdateSignal().disconnect(this, &ArenaTasksScreen::updatePopups);
    }
    if (m_bFollowing && m_pArena)
    {
        m_pArena->getArenaEndedSignal().disconnect(this, &ArenaTasksScreen::onArenaEnded);
        for (int i = 0; i < kNumSlots; ++i)
        {
            ArenaTaskInstance* slot = m_pArena->getTaskInstance(i);
            if (slot)
            {
                slot->getProgressSignal().disconnect(this, &ArenaTasksScreen::onTaskProgress);
                slot->getCompletedSignal().disconnect(this, &ArenaTasksScreen::onTaskCompleted);
                slot->getSpareSignal().disconnect(this, &ArenaTasksScreen::onTaskSpareSignal);
            }
        }
    }
    CC_SAFE_RELEASE(m_pArena);
    clearQueue();
    for (int i = 0; i < kNumSlots; ++i)
    {
        CC_SAFE_RELEASE(m_taskDisplays[i]);
    }
    CC_SAFE_RELEASE(m_pPopupDisplay);
    CC_SAFE_RELEASE(m_pOldTaskDisplay);
}

bool ArenaTasksScreen::init()
{
    char label[32];
    char bar[32];
    for (int i = 0; i < kNumSlots; ++i)
    {
        // Slots are numbered from 1 in the layout: slot 0 uses "taskLabel1" and "taskProgress1",
        // and slot 2 uses "taskLabel3" and "taskProgress3".
        snprintf(label, sizeof(label), "taskLabel%d", i + 1);
        snprintf(bar, sizeof(bar), "taskProgress%d", i + 1);
        // A repeated init releases the display built before it instead of leaking it.
        CC_SAFE_RELEASE(m_taskDisplays[i]);
        m_taskDisplays[i] = ArenaTaskDisplay::create(this, label, bar);
        m_taskDisplays[i]->retain();
    }
    CC_SAFE_RELEASE(m_pPopupDisplay);
    m_pPopupDisplay = ArenaTaskDisplay::create(this, "popupTaskLabel", "popupProgressBar");
    m_pPopupDisplay->retain();
    CC_SAFE_RELEASE(m_pOldTaskDisplay);
    m_pOldTaskDisplay = ArenaTaskDisplay::create(this, "oldTaskLabel", "oldTaskProgress");
    m_pOldTaskDisplay->retain();

    if (!initWithCCBFile("arena-hud"))
    {
        return false;
    }
    for (int i = 0; i < kNumSlots; ++i)
    {
        m_taskDisplays[i]->fitLabelWidth();
    }
    m_pPopupDisplay->fitLabelWidth();
    m_pOldTaskDisplay->fitLabelWidth();
    // The overlay stays hidden until a slot's celebration timeline actually starts.
    setVisible(false);

    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    // The manager is taken only once, so a second init keeps the one already held.
    if (m_pArena == NULL && game && game->getArenaManager())
    {
        // Held: a script may take the game's arena manager away while the overlay follows it.
        m_pArena = game->getArenaManager();
        m_pArena->retain();
    }
    // m_bFollowing stops a repeated init from connecting twice and tells the destructor there is
    // something to disconnect.
    if (m_pArena && !m_bFollowing)
    {
        m_bFollowing = true;
        game->getUpdateSignal().connect(this, &ArenaTasksScreen::updatePopups);
        m_pArena->getArenaEndedSignal().connect(this, &ArenaTasksScreen::onArenaEnded);
        for (int i = 0; i < kNumSlots; ++i)
        {
            ArenaTaskInstance* slot = m_pArena->getTaskInstance(i);
            // A slot that is missing at this point is never followed later.
            if (slot)
            {
                slot->getProgressSignal().connect(this, &ArenaTasksScreen::onTaskProgress);
                slot->getCompletedSignal().connect(this, &ArenaTasksScreen::onTaskCompleted);
                slot->getSpareSignal().connect(this, &ArenaTasksScreen::onTaskSpareSignal);
            }
        }
    }
    return true;
}

ArenaManager* ArenaTasksScreen::getArenaManager()
{
    return m_pArena;
}

void ArenaTasksScreen::open()
{
    m_bPopupPhase = false;
    refreshTaskDisplays();
    VornScreen::open();
}

void ArenaTasksScreen::refreshTaskDisplay(int index)
{
    ArenaTaskInstance* slot = m_pArena ? m_pArena->getTaskInstance(index) : NULL;
    // indexOf answers -1 for an unknown slot, so a progress signal from a slot outside the manager
    // does nothing. Example: progress 3 of target 5 gives a bar at 0.6.
    if (slot == NULL || index < 0 || index >= kNumSlots)
    {
        return;
    }
    m_taskDisplays[index]->setText(slot->getDescription().c_str());
    // A slot without a task has no target: an empty bar, not a division by zero.
    m_taskDisplays[index]->setProgress(slot->getTarget() > 0 ? (float)slot->getProgress() / (float)slot->getTarget() : 0.0f);
}

void ArenaTasksScreen::refreshTaskDisplays()
{
    for (int i = 0; i < kNumSlots; ++i)
    {
        refreshTaskDisplay(i);
    }
}

int ArenaTasksScreen::indexOf(ArenaTaskInstance* slot)
{
    // -1 when there is no manager, no slot, or the slot is not in the manager's task list.
    CCArray* slots = m_pArena ? m_pArena->getTaskInstances() : NULL;
    if (slots == NULL || slot == NULL || !slots->containsObject(slot))
    {
        return -1;
    }
    return (int)slots->indexOfObject(slot);
}

void ArenaTasksScreen::onTaskProgress(ArenaTaskInstance* slot)
{
    refreshTaskDisplay(indexOf(slot));
}

void ArenaTasksScreen::queuePopup(ArenaTaskInstance* slot, bool fromCompleted)
{
    int index = indexOf(slot);
    if (index < 0)
    {
        return;
    }
    // The item records the text and progress at the moment of the signal, so the banner later
    // shows the task as it was when it finished. Spare items are queued as not complete.
    TaskPopupItem* item = new TaskPopupItem();
    item->setText(slot->getDescription());
    item->setProgress(slot->getTarget() > 0 ? (float)slot->getProgress() / (float)slot->getTarget() : 0.0f);
    item->setTaskIndex(index);
    item->setComplete(fromCompleted);
    item->setFromCompletedSignal(fromCompleted);
    // The slot's display keeps the finished task until its celebration shows the next one.
    slot->getProgressSignal().disconnect(this, &ArenaTasksScreen::onTaskProgress);
    m_popupQueue.push_back(item);
}

void ArenaTasksScreen::onTaskCompleted(ArenaTaskInstance* slot)
{
    queuePopup(slot, true);
}

void ArenaTasksScreen::onTaskSpareSignal(ArenaTaskInstance* slot)
{
    queuePopup(slot, false);
}

void ArenaTasksScreen::clearQueue()
{
    // Each queued item's slot had its progress listener removed by queuePopup. The items are owned
    // here and deleted.
    for (std::list<TaskPopupItem*>::iterator it = m_popupQueue.begin(); it != m_popupQueue.end(); ++it)
    {
        ArenaTaskInstance* slot = m_pArena ? m_pArena->getTaskInstance((*it)->getTaskIndex()) : NULL;
        // Its display follows it again.
        if (slot)
        {
            slot->getProgressSignal().connect(this, &ArenaTasksScreen::onTaskProgress);
        }
        delete *it;
    }
    m_popupQueue.clear();
}

void ArenaTasksScreen::onArenaEnded()
{
    clearQueue();
    hide();
}

void ArenaTasksScreen::updatePopups(float dt)
{
    CC_UNUSED_PARAM(dt);
    // Each step waits for the running timeline to end, so the intro, every slot timeline and the
    // outro play one after another.
    if (isTimelineRunning())
    {
        return;
    }
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    if (m_popupQueue.empty())
    {
        if (m_bPopupPhase && !runTimeline("task-complete-outro", callfunc_selector(ArenaTasksScreen::onPopupOutroFinished), false))
        {
            // No outro to wait for: the game must not stay paused.
            onPopupOutroFinished();
        }
        return;
    }
    bool anyComplete = false;
    for (std::list<TaskPopupItem*>::iterator it = m_popupQueue.begin(); it != m_popupQueue.end(); ++it)
    {
        anyComplete = anyComplete || (*it)->isComplete();
    }
    // While any completed item is queued, the spare items are deleted unplayed, so a spare item
    // plays only when no completion is waiting.
    if (anyComplete)
    {
        for (std::list<TaskPopupItem*>::iterator it = m_popupQueue.begin(); it != m_popupQueue.end();)
        {
            if (!(*it)->isComplete())
            {
                delete *it;
                it = m_popupQueue.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    // First pass: pause and start the intro, then return. Later frames wait on the intro's
    // timeline until its callback sets the popup phase. With no intro timeline, the phase is set
    // at once and the next frame starts playing items.
    if (!m_bPopupPhase)
    {
        if (game)
        {
            game->setTempPaused(true);
        }
        // The banner grows in already naming the first task done, not the one it named last time.
        showOnBanner(m_popupQueue.front());
        if (!runTimeline("task-complete-intro", callfunc_selector(ArenaTasksScreen::onPopupIntroFinished), false))
        {
            onPopupIntroFinished();
        }
        return;
    }
    TaskPopupItem* item = m_popupQueue.front();
    m_popupQueue.pop_front();
    char name[32];
    // Slot index 0 runs "task-complete-1", and index 2 runs "task-complete-3".
    snprintf(name, sizeof(name), "task-complete-%d", item->getTaskIndex() + 1);
    bool started = runTimeline(name, NULL, false);
    // The slot displays show the slot's current task, while the banner keeps the finished one from
    // the item.
    refreshTaskDisplays();
    showOnBanner(item);
    ArenaTaskInstance* slot = m_pArena ? m_pArena->getTaskInstance(item->getTaskIndex()) : NULL;
    if (slot)
    {
        slot->getProgressSignal().connect(this, &ArenaTasksScreen::onTaskProgress);
    }
    if (started)
    {
        setVisible(true);
    }
    delete item;
}

void ArenaTasksScreen::showOnBanner(TaskPopupItem* item)
{
    m_pOldTaskDisplay->setText(item->getText().c_str());
    m_pOldTaskDisplay->setProgress(item->getProgress());
}

void ArenaTasksScreen::onPopupIntroFinished()
{
    m_bPopupPhase = true;
}

// Clearing the phase means the next completion starts again with the pause and the intro.
void ArenaTasksScreen::onPopupOutroFinished()
{
    VornGameManager* game = VornGameManager::getSharedVornGameManager();
    if (game)
    {
        game->setTempPaused(false);
    }
    m_bPopupPhase = false;
    m_popupsFinishedSignal.emit();
}

NS_CC_END
