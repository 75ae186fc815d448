#pragma once

#include <optional>

#include "game/level/results/level_result.hpp"
#include "game/progression/goals/contact_info.hpp"
#include "game/progression/goals/goal_visitor.hpp"

// Each visitor carries one report from the game to the goals that it advances.
namespace game {

/// The current level has been finished.
class LevelCompletionVisitor final : public GoalVisitor {
public:
    explicit LevelCompletionVisitor(const LevelResult& result) : result_(result) {}

    const LevelResult& GetResult() const { return result_; }

    void Visit(CompleteLevelGoal& goal) override;
    void Visit(ControlSettingGoal& goal) override;
    void Visit(CompleteLevelsGoal& goal) override;
    void Visit(PerfectLevelGoal& goal) override;

private:
    LevelResult result_;
};

/// An item has been used. Without a kind it still completes a goal for any item.
class ItemUseVisitor final : public GoalVisitor {
public:
    ItemUseVisitor() = default;
    explicit ItemUseVisitor(ItemKind itemKind) : itemKind_(itemKind) {}

    std::optional<ItemKind> GetItemKind() const { return itemKind_; }
    void SetItemKind(std::optional<ItemKind> itemKind) { itemKind_ = itemKind; }
    void Visit(UseItemGoal& goal) override;

private:
    std::optional<ItemKind> itemKind_;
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

    const ContactInfo& GetContact() const { return contact_; }
    void SetContact(ContactInfo contact) { contact_ = std::move(contact); }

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

    int GetPickupsInRun() const { return pickupsInRun_; }
    void SetPickupsInRun(int pickupsInRun) { pickupsInRun_ = pickupsInRun; }

    void Visit(PickupsInRunGoal& goal) override;

private:
    int pickupsInRun_;
};

class AmountProgressVisitor final : public GoalProgressVisitor {
public:
    explicit AmountProgressVisitor(int amount) : amount_(amount) {}

    int GetAmount() const { return amount_; }
    void SetAmount(int amount) { amount_ = amount; }

    void Visit(AmountGoal& goal) override { Advance(goal, amount_); }

private:
    int amount_;
};

}  // namespace game
