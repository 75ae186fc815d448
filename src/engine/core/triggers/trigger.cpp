/*
 * Decides when a trigger fires, from its conditions and from what earlier evaluations left in
 * `fireCount_` and `lastResult_`.
 */
#include "engine/core/triggers/trigger.hpp"

#include <algorithm>

#include "engine/core/debug_assert.hpp"

namespace engine {

void Trigger::SetRepeatable(bool repeatable) {
    repeatable_ = repeatable;
    Reset();
}

void Trigger::AddCondition(std::shared_ptr<ITriggerCondition> condition) {
    conditions_.push_back(std::move(condition));
    std::ranges::stable_sort(conditions_, {}, &ITriggerCondition::GetPriority);
}

void Trigger::AddAction(std::shared_ptr<ITriggerAction> action) {
    actions_.push_back(std::move(action));
}

void Trigger::RemoveAction(const std::shared_ptr<ITriggerAction>& action) {
    const auto found = std::ranges::find(actions_, action);
    if (found == actions_.end()) {
        DebugFail("The trigger \"" + name_ + "\" does not have the action to be removed");
        return;
    }
    actions_.erase(found);
}

void Trigger::Reset() {
    fireCount_ = 0;
    lastResult_ = false;
}

bool Trigger::Evaluate() {
    if (!repeatable_ && fireCount_ > 0) return false;

    // `all_of` is true for an empty list, hence the separate check. It stops at the first unmet
    // condition, so later ones are not asked.
    const bool result = !conditions_.empty() && std::ranges::all_of(conditions_, &ITriggerCondition::IsMet);
    // Counts only the change to true: results of true, true, false, true give a count of 2.
    if (result && !lastResult_) ++fireCount_;
    lastResult_ = result;
    return result;
}

}  // namespace engine
