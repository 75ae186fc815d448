#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "game/progression/rewards/reward.hpp"

namespace game {

class GoalVisitor;

enum class GoalKind {
    Amount = 0,
    PickupsInRun = 1,
    CompleteLevel = 2,
    ControlSetting = 3,
    CompleteLevels = 4,
    PerfectLevel = 5,
    PayCoins = 6,
    DailyBonus = 7,
    UseItem = 8,
    ObjectCategory = 9,
    NamedObject = 10,
    ObjectGroup = 11,
    MarkedObjects = 12,
    Final = 13,
};

/// A small task of the day, with a reward to claim once it is done. Visitors advance it.
class GoalCondition {
public:
    virtual ~GoalCondition() = default;

    /// A goal of that kind, ready for `FromJson`; null for a kind that does not exist.
    static std::shared_ptr<GoalCondition> Create(GoalKind kind);
    /// The goal that `ToJson` wrote. Throws `std::runtime_error` when it is damaged.
    static std::shared_ptr<GoalCondition> Restore(const Json& object);

    GoalKind GetKind() const { return kind_; }
    void SetKind(GoalKind kind) { kind_ = kind; }
    const Reward& GetReward() const { return *reward_; }
    void SetReward(std::shared_ptr<Reward> reward) { reward_ = std::move(reward); }

    /// Translated, but for a few kinds whose texts stand as they are.
    virtual std::string GetDescription() const = 0;
    /// "2 / 5", for the goals that count.
    virtual std::optional<std::string> GetProgressText() const { return std::nullopt; }

    virtual bool IsCompleted() const { return completed_; }
    void SetCompleted(bool completed) { completed_ = completed; }

    virtual void Accept(GoalVisitor& visitor) = 0;
    virtual void Claim() { reward_->Claim(); }
    /// A level has been left.
    virtual void ResetRun() {}

    Json ToJson() const;
    void FromJson(const Json& object);

protected:
    /// With no reward until one is set or read.
    explicit GoalCondition(GoalKind kind) : kind_(kind) {}
    /// The reward is in the secondary currency.
    GoalCondition(GoalKind kind, int rewardAmount);

    virtual void WritePayload(Json&) const {}
    virtual void ReadPayload(const Json&) {}

private:
    GoalKind kind_;
    std::shared_ptr<Reward> reward_;
    bool completed_ = false;
};

/// A goal that is done when its count reaches its target.
class CountingGoalCondition : public GoalCondition {
public:
    static constexpr int kDefaultTarget = 5;

    int GetTarget() const { return target_; }
    int GetCount() const { return count_; }
    void SetCount(int count) { count_ = count; }

    std::optional<std::string> GetProgressText() const override;
    bool IsCompleted() const override { return count_ >= target_; }

protected:
    CountingGoalCondition(GoalKind kind, int target, int rewardAmount)
        : GoalCondition(kind, rewardAmount), target_(target) {}

    void WritePayload(Json& object) const override;
    void ReadPayload(const Json& object) override;

private:
    int target_;
    int count_ = 0;
};

}  // namespace game
