/*
 * An arena task whose target grows with difficulty and whose progress follows the player's combo.
 * Its progress is driven by the combo signal of a VornPlayer: connectTo and disconnectFrom ignore
 * any other kind of actor, and the destructor disconnects its signals.
 */
#include "ArenaTask_ReachCombo.h"

#include "ArenaTaskInstance.h"
#include "VornPlayer.h"

#include <algorithm>

NS_CC_BEGIN

ArenaTask_ReachCombo* ArenaTask_ReachCombo::create()
{
    ArenaTask_ReachCombo* task = new ArenaTask_ReachCombo();
    task->init();
    task->autorelease();
    return task;
}

ArenaTask_ReachCombo::~ArenaTask_ReachCombo()
{
    disconnectSignals();
}

int ArenaTask_ReachCombo::calculateTarget(float difficulty)
{
    // The cast truncates toward zero: difficulty 0 gives 5, 0.5 gives 35, and 0.26 gives 15.6 + 5
    // = 20.6, so 20.
    return (int)(difficulty * 60.0f + 5.0f);
}

std::string ArenaTask_ReachCombo::getDescription(ArenaTaskInstance* instance)
{
    return describe("ARENA_TASK_COMBO", instance);
}

bool ArenaTask_ReachCombo::isEligible(VornActorDesc* playerDesc)
{
    CC_UNUSED_PARAM(playerDesc);
    return true;
}

void ArenaTask_ReachCombo::onComboChanged(VornPlayer* player, int combo)
{
    CC_UNUSED_PARAM(player);
    // A knock-down marks the broken combo as -1 for the counter; the task starts over from none.
    advanceAllTo(std::max(combo, 0));
}

void ArenaTask_ReachCombo::connectTo(VornActor* player)
{
    VornPlayer* fighter = dynamic_cast<VornPlayer*>(player);
    if (fighter)
    {
        fighter->getComboSignal().connect(this, &ArenaTask_ReachCombo::onComboChanged);
    }
}

void ArenaTask_ReachCombo::disconnectFrom(VornActor* player)
{
    VornPlayer* fighter = dynamic_cast<VornPlayer*>(player);
    if (fighter)
    {
        fighter->getComboSignal().disconnect(this, &ArenaTask_ReachCombo::onComboChanged);
    }
}

NS_CC_END
