/*
 * Answers a pursued goal by raising either a level request or a screen request, which GoalManager
 * passes on. Goals tied to certain objects or pickups ask the manager's level index for a level,
 * while others carry their own or take a random playable one.
 */
#include "game/progression/goals/goal_navigation_visitor.hpp"

#include "game/core/game_manager.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"

namespace game {

// Asks for the whole target, not for what is left of it, because the pickups must come from a
// single run.
void GoalNavigationVisitor::Visit(PickupsInRunGoal& goal) {
    LevelRequested.Raise(ProfileRoot::Goals().PickWithCountAtLeast(goal.GetTarget()));
}

void GoalNavigationVisitor::Visit(DailyBonusGoal&) {
    // Set before the request, so that its handlers already find the bonus run switched on.
    GameManager::Instance->SetBonusRun(true);
    LevelRequested.Raise(ProfileRoot::Bonus().GetBonusLevel());
}

void GoalNavigationVisitor::Visit(ObjectCategoryGoal& goal) {
    LevelRequested.Raise(ProfileRoot::Goals().PickByCategory(goal.GetCategory()));
}

void GoalNavigationVisitor::Visit(NamedObjectGoal&) {
    LevelRequested.Raise(ProfileRoot::Goals().PickNamed());
}

void GoalNavigationVisitor::Visit(ObjectGroupGoal& goal) {
    LevelRequested.Raise(ProfileRoot::Goals().PickByGroup(goal.GetGroup()));
}

void GoalNavigationVisitor::Visit(MarkedObjectsGoal&) {
    LevelRequested.Raise(ProfileRoot::Goals().PickMarked());
}

void GoalNavigationVisitor::RequestAnyLevel() {
    LevelRequested.Raise(ProfileRoot::Levels().PickRandomPlayableLevel(DailyBonus::kMinimumLevel));
}

}  // namespace game
