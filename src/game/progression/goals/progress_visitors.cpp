/*
 * Decides which goals a game report concerns and changes their count or completion. Each visitor
 * holds the data of one report, and GoalManager sends it through the active goals. The contact,
 * pickup and amount visitors also raise GoalProgressed for each goal they advance; the level and
 * item visitors change goals without an announcement.
 */
#include "game/progression/goals/progress_visitors.hpp"

#include <algorithm>

#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/accelerometer_sensor.hpp"
#include "game/progression/goal_index_format.hpp"

namespace game {
namespace {

bool IsCurrentLevel(const LevelGoalCondition& goal) {
    return goal.GetLevel() == GameManager::Instance->GetCurrentLevel();
}

bool IsSelected(ControlSettingChoice choice) {
    const Settings& settings = GameManager::Instance->GetSettings();
    // Without a sensor, tilting stays chosen but the level and the settings show the wheel instead.
    const bool tilting = settings.controlScheme == ControlScheme::Tilt && AccelerometerSensor::IsSupported();
    // With tilt chosen but no sensor, tilting is false and this is true, so the level counts
    // towards a wheel goal and not a tilt goal.
    const bool wheel = settings.controlScheme == ControlScheme::Wheel ||
                       (settings.controlScheme == ControlScheme::Tilt && !tilting);
    switch (choice) {
        case ControlSettingChoice::Pedals: return settings.throttleControl == ThrottleControl::Pedals;
        case ControlSettingChoice::Wheel: return wheel;
        case ControlSettingChoice::Tilt: return tilting;
    }
    return false;
}

}  // namespace

void LevelCompletionVisitor::Visit(CompleteLevelGoal& goal) {
    if (IsCurrentLevel(goal)) goal.SetCompleted(true);
}

void LevelCompletionVisitor::Visit(ControlSettingGoal& goal) {
    if (IsSelected(goal.GetChoice())) goal.SetCompleted(true);
}

void LevelCompletionVisitor::Visit(CompleteLevelsGoal& goal) {
    // Any finished level counts here, the same one again included, as no level is compared.
    if (!goal.IsCompleted()) goal.SetCount(goal.GetCount() + 1);
}

void LevelCompletionVisitor::Visit(PerfectLevelGoal& goal) {
    if (result_.IsPerfect() && IsCurrentLevel(goal)) goal.SetCompleted(true);
}

void ItemUseVisitor::Visit(UseItemGoal& goal) {
    if (goal.GetItemKind() == ItemKind::Any || (itemKind_ && goal.GetItemKind() == *itemKind_))
        goal.SetCompleted(true);
}

void GoalProgressVisitor::Advance(CountingGoalCondition& goal, int amount) {
    if (goal.IsCompleted()) return;
    // The saturating sum keeps a huge amount from overflowing before the cap applies: 8 plus 5
    // with a target of 10 gives 10.
    goal.SetCount(std::min(SaturatingAdd(goal.GetCount(), amount), goal.GetTarget()));
    GoalProgressed.Raise(goal);
}

// The tests of this visitor are independent, so one contact with a marked red van can advance a
// colour, a class and a marked goal together.
void ContactProgressVisitor::Visit(ObjectCategoryGoal& goal) {
    if (goal.GetCategory() == contact_.category) Advance(goal);
}

void ContactProgressVisitor::Visit(NamedObjectGoal& goal) {
    if (contact_.marker && contact_.name == goal_index_format::kNamedObject) Advance(goal);
}

void ContactProgressVisitor::Visit(ObjectGroupGoal& goal) {
    if (goal.GetGroup() == contact_.group) Advance(goal);
}

void ContactProgressVisitor::Visit(MarkedObjectsGoal& goal) {
    if (contact_.marker) Advance(goal);
}

void PickupProgressVisitor::Visit(PickupsInRunGoal& goal) {
    if (goal.IsCompleted()) return;
    // The run's own total, because a count that was saved in the middle of a run would be ahead of it.
    goal.SetCount(std::min(pickupsInRun_, goal.GetTarget()));
    // Completion is judged by the uncapped total: 14 pickups against a target of 12 store a count
    // of 12 and finish the goal. The check above keeps a finished goal from being reopened by a
    // later, smaller total.
    goal.SetCompleted(pickupsInRun_ >= goal.GetTarget());
    GoalProgressed.Raise(goal);
}

}  // namespace game
