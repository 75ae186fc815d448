#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/triggers/trigger_action.hpp"
#include "engine/core/triggers/trigger_condition.hpp"

namespace engine {

/// A named rule: when all of its conditions hold, the `KeyedRegistry` runs its actions.
/// It fires either once for good, or at every evaluation for as long as the conditions hold.
class Trigger {
public:
    Trigger(std::string name, bool once) : name_(std::move(name)), repeatable_(!once) {}

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsRepeatable() const { return repeatable_; }
    /// Also resets the trigger.
    void SetRepeatable(bool repeatable);

    /// How often the conditions went from not holding to holding.
    int GetFireCount() const { return fireCount_; }
    /// What the latest evaluation gave.
    bool GetLastResult() const { return lastResult_; }

    /// By ascending priority; equal priorities keep the order in which they were added.
    const std::vector<std::shared_ptr<ITriggerCondition>>& GetConditions() const { return conditions_; }
    void AddCondition(std::shared_ptr<ITriggerCondition> condition);

    const std::vector<std::shared_ptr<ITriggerAction>>& GetActions() const { return actions_; }
    void AddAction(std::shared_ptr<ITriggerAction> action);
    void RemoveAction(const std::shared_ptr<ITriggerAction>& action);

    /// Forgets that the trigger has fired.
    void Reset();

    /// Whether the actions are to run now. A trigger without conditions never fires.
    bool Evaluate();

private:
    std::vector<std::shared_ptr<ITriggerAction>> actions_;
    std::vector<std::shared_ptr<ITriggerCondition>> conditions_;
    std::string name_;
    int fireCount_ = 0;
    bool lastResult_ = false;
    bool repeatable_;
};

}  // namespace engine
