#pragma once

#include "game/progression/goals/contact_info.hpp"
#include "game/progression/goals/goal_visitor.hpp"

// Each visitor carries one report from the game to the goals that it advances.
namespace game {

/// The current level has been finished.
class LevelCompletionVisitor final : public GoalVisitor {
public:
    explicit LevelCompletionVisitor(bool perfect) : perfect_(perfect) {}

    void Visit(CompleteLevelGoal& goal) override;
    void Visit(ControlSettingGoal& goal) override;
    void Visit(CompleteLevelsGoal& goal) override;
    void Visit(PerfectLevelGoal& goal) override;

private:
    bool perfect_;
};

class ItemUseVisitor final : public GoalVisitor {
public:
    explicit ItemUseVisitor(ItemKind itemKind) : itemKind_(itemKind) {}

    void Visit(UseItemGoal& goal) override;

private:
    ItemKind itemKind_;
};

/// A report during a run, whose every step is announced.
class GoalProgressVisitor : public GoalVisitor {
public:
    Event<const GoalCondition&> GoalProgressed;

protected:
    /// Counts `amount` more, up to the target, unless the goal is done.
    void Advance(CountingGoalCondition& goal, int amount = 1);
};

class ContactProgressVisitor final : public GoalProgressVisitor {
public:
    explicit ContactProgressVisitor(ContactInfo contact) : contact_(std::move(contact)) {}

    void Visit(ObjectCategoryGoal& goal) override;
    void Visit(NamedObjectGoal& goal) override;
    void Visit(ObjectGroupGoal& goal) override;
    void Visit(MarkedObjectsGoal& goal) override;

private:
    ContactInfo contact_;
};

class PickupProgressVisitor final : public GoalProgressVisitor {
public:
    explicit PickupProgressVisitor(int pickupsInRun) : pickupsInRun_(pickupsInRun) {}

    void Visit(PickupsInRunGoal& goal) override;

private:
    int pickupsInRun_;
};

class AmountProgressVisitor final : public GoalProgressVisitor {
public:
    explicit AmountProgressVisitor(int amount) : amount_(amount) {}

    void Visit(AmountGoal& goal) override { Advance(goal, amount_); }

private:
    int amount_;
};

}  // namespace game
