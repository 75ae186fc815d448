/*
 * Defines the goals that a day can hold, as classes over GoalCondition that differ in what
 * completes them. Some rely on the stored flag, which is set from outside through SetCompleted:
 * the two level goals, the control, prize box and coin collecting goals. Others compare a count
 * with a target, and the last group asks live state: the coin trade, the daily bonus and the final
 * goal. SetCompleted changes the answer only for the first group.
 */
#pragma once

#include "game/core/level/level_format.hpp"
#include "game/progression/goals/goal_condition.hpp"

// The fourteen kinds of goal. Each reward amount is in the secondary currency.
namespace game {

/// Win lives back.
class AmountGoal final : public CountingGoalCondition {
public:
    // The default arguments let GoalCondition::Create build a blank goal, which FromJson then
    // fills in.
    explicit AmountGoal(int target = kDefaultTarget, int rewardAmount = 0)
        : CountingGoalCondition(GoalKind::Amount, target, rewardAmount) {}

    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;
};

/// Collect coins without leaving the level. Once done it stays done, although the count is of one run.
class PickupsInRunGoal final : public CountingGoalCondition {
public:
    // Reaching the target does not complete this goal by itself: whoever raises the count must
    // also call SetCompleted.
    explicit PickupsInRunGoal(int target = kDefaultTarget, int rewardAmount = 0)
        : CountingGoalCondition(GoalKind::PickupsInRun, target, rewardAmount) {}

    std::string GetDescription() const override;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the count does not decide here
    bool IsCompleted() const override { return GoalCondition::IsCompleted(); }
    void Accept(GoalVisitor& visitor) override;
    // Without this, coins from separate runs would add up to the target.
    void ResetRun() override;
};

/// A goal about one particular level.
class LevelGoalCondition : public GoalCondition {
public:
    int GetLevel() const { return level_; }

protected:
    LevelGoalCondition(GoalKind kind, int level, int rewardAmount)
        : GoalCondition(kind, rewardAmount), level_(level) {}

private:
    // These overrides are private but still run, since ToJson and FromJson call them through the
    // base class. The two derived goals thereby save their level without code of their own.
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // Counts from 1. A level read from a save is checked against the catalog; one given to the
    // constructor is not.
    int level_;
};

// Completed by the stored flag. It does not look the level up in the player's progress, so a level
// finished earlier does not complete it.
class CompleteLevelGoal final : public LevelGoalCondition {
public:
    explicit CompleteLevelGoal(int level = 1, int rewardAmount = 0)
        : LevelGoalCondition(GoalKind::CompleteLevel, level, rewardAmount) {}

    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;
};

// Differs from CompleteLevelGoal in its kind, its text and the Visit overload it selects. What
// counts as a perfect run is decided outside this class.
class PerfectLevelGoal final : public LevelGoalCondition {
public:
    explicit PerfectLevelGoal(int level = 1, int rewardAmount = 0)
        : LevelGoalCondition(GoalKind::PerfectLevel, level, rewardAmount) {}

    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;
};

// The values index kChoiceNames and kChoiceTexts, so a new choice needs an entry at the same
// position in both.
enum class ControlSettingChoice { Pedals = 0, Wheel = 1, Tilt = 2 };

/// Finish a level with certain controls selected in the settings.
class ControlSettingGoal final : public GoalCondition {
public:
    explicit ControlSettingGoal(ControlSettingChoice choice = {}, int rewardAmount = 0)
        : GoalCondition(GoalKind::ControlSetting, rewardAmount), choice_(choice) {}

    ControlSettingChoice GetChoice() const { return choice_; }
    void SetChoice(ControlSettingChoice choice) { choice_ = choice; }
    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    ControlSettingChoice choice_;
};

/// Finish a number of levels. It counts as the counting goals do, but keeps its numbers under keys of its
/// own.
class CompleteLevelsGoal final : public GoalCondition {
public:
    explicit CompleteLevelsGoal(int target = CountingGoalCondition::kDefaultTarget, int rewardAmount = 0)
        : GoalCondition(GoalKind::CompleteLevels, rewardAmount), target_(target) {}

    int GetTarget() const { return target_; }
    int GetCount() const { return count_; }
    void SetCount(int count) { count_ = count; }

    std::string GetDescription() const override;
    std::optional<std::string> GetProgressText() const override;
    // A count above the target still completes the goal, and lowering the count below it opens the
    // goal again.
    bool IsCompleted() const override { return count_ >= target_; }
    void Accept(GoalVisitor& visitor) override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // At least 1 when read from a save; the constructor takes it as given.
    int target_;
    int count_ = 0;
};

/// Trade coins for the reward. It is completed whenever the player can afford it.
class PayCoinsGoal final : public GoalCondition {
public:
    explicit PayCoinsGoal(int amount = 0, int rewardAmount = 0)
        : GoalCondition(GoalKind::PayCoins, rewardAmount), amount_(amount) {}

    int GetAmount() const { return amount_; }
    std::string GetDescription() const override;
    bool IsCompleted() const override;
    void Accept(GoalVisitor& visitor) override;
    // Overridden because claiming also costs coins; the other goals only pay out.
    void Claim() override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // Serves both as the price and as the balance that IsCompleted asks for.
    int amount_;
};

// Has no payload to save: whether it is done is known to DailyBonus alone.
class DailyBonusGoal final : public GoalCondition {
public:
    explicit DailyBonusGoal(int rewardAmount = 0) : GoalCondition(GoalKind::DailyBonus, rewardAmount) {}

    std::string GetDescription() const override;
    bool IsCompleted() const override;
    void Accept(GoalVisitor& visitor) override;
};

/// Open a prize box.
class UseItemGoal final : public GoalCondition {
public:
    explicit UseItemGoal(ItemKind itemKind = ItemKind::Any, int rewardAmount = 0)
        : GoalCondition(GoalKind::UseItem, rewardAmount), itemKind_(itemKind) {}

    ItemKind GetItemKind() const { return itemKind_; }
    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // Saved by name, but not shown to the player: the description is the same for each kind of
    // item.
    ItemKind itemKind_;
};

/// Park vehicles of one colour.
class ObjectCategoryGoal final : public CountingGoalCondition {
public:
    // The target cannot be chosen here. It is 5 until ReadPayload replaces it with the saved one.
    explicit ObjectCategoryGoal(VehicleColor category = {}, int rewardAmount = 0)
        : CountingGoalCondition(GoalKind::ObjectCategory, kDefaultTarget, rewardAmount),
          category_(category) {}

    VehicleColor GetCategory() const { return category_; }
    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // Also selects the description, so kCategoryTexts must keep the order of the enum.
    VehicleColor category_;
};

/// Park the white caravan.
class NamedObjectGoal final : public CountingGoalCondition {
public:
    // Takes no arguments, as the target of 1 and the reward of 2 are fixed. Only the count and
    // target are saved as payload, not which vehicle is meant.
    NamedObjectGoal();

    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;
};

/// Park vehicles of one class.
class ObjectGroupGoal final : public CountingGoalCondition {
public:
    explicit ObjectGroupGoal(VehicleClass group = {}, int rewardAmount = 0)
        : CountingGoalCondition(GoalKind::ObjectGroup, kDefaultTarget, rewardAmount), group_(group) {}

    VehicleClass GetGroup() const { return group_; }
    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;

private:
    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

    // Selects the row of kGroupTexts for the description and is saved by its name from
    // level_format.
    VehicleClass group_;
};

/// Park trailers. The reward follows from the target.
class MarkedObjectsGoal final : public CountingGoalCondition {
public:
    // Takes no reward amount, since ApplyReward would replace it.
    explicit MarkedObjectsGoal(int target = kDefaultTarget);

    std::string GetDescription() const override;
    void Accept(GoalVisitor& visitor) override;

private:
    // Must run after each change of the target, as the constructor and ReadPayload do, or reward
    // and target no longer match.
    void ApplyReward();
    void ReadPayload(const Json& object) override;
};

/// Claim all the other goals of the day.
class FinalGoal final : public GoalCondition {
public:
    explicit FinalGoal(int rewardAmount = 0) : GoalCondition(GoalKind::Final, rewardAmount) {}

    std::string GetDescription() const override;
    bool IsCompleted() const override;
    // Does nothing, so a visitor cannot advance this goal; its completion follows from the list of
    // active goals.
    void Accept(GoalVisitor&) override {}
};

}  // namespace game
