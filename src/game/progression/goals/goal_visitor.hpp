#pragma once

#include "game/progression/goals/goal_kinds.hpp"

namespace game {

/// Does something to the kinds of goal that it cares about. Nothing visits the final goal.
class GoalVisitor {
public:
    virtual ~GoalVisitor() = default;

    virtual void Visit(AmountGoal&) {}
    virtual void Visit(PickupsInRunGoal&) {}
    virtual void Visit(CompleteLevelGoal&) {}
    virtual void Visit(ControlSettingGoal&) {}
    virtual void Visit(CompleteLevelsGoal&) {}
    virtual void Visit(PerfectLevelGoal&) {}
    virtual void Visit(PayCoinsGoal&) {}
    virtual void Visit(DailyBonusGoal&) {}
    virtual void Visit(UseItemGoal&) {}
    virtual void Visit(ObjectCategoryGoal&) {}
    virtual void Visit(NamedObjectGoal&) {}
    virtual void Visit(ObjectGroupGoal&) {}
    virtual void Visit(MarkedObjectsGoal&) {}
};

}  // namespace game
