#pragma once

#include <string>

#include "game/progression/goals/goal_visitor.hpp"

namespace game {

/// Says where a goal can be pursued: in a level, or on a menu screen.
class GoalNavigationVisitor final : public GoalVisitor {
public:
    /// Level 0 means that none will do; the player has been told.
    Event<int> LevelRequested;
    Event<const std::string&> ScreenRequested;

    void Visit(PickupsInRunGoal& goal) override;
    void Visit(CompleteLevelGoal& goal) override { LevelRequested.Raise(goal.GetLevel()); }
    void Visit(ControlSettingGoal&) override { RequestAnyLevel(); }
    void Visit(CompleteLevelsGoal&) override { RequestAnyLevel(); }
    void Visit(PerfectLevelGoal& goal) override { LevelRequested.Raise(goal.GetLevel()); }
    void Visit(PayCoinsGoal&) override { ScreenRequested.Raise("StoreItemScreen"); }
    void Visit(DailyBonusGoal& goal) override;
    void Visit(UseItemGoal&) override { ScreenRequested.Raise("ItemRowsScreen"); }
    void Visit(ObjectCategoryGoal& goal) override;
    void Visit(NamedObjectGoal& goal) override;
    void Visit(ObjectGroupGoal& goal) override;
    void Visit(MarkedObjectsGoal& goal) override;

private:
    void RequestAnyLevel();
};

}  // namespace game
