/*
 * Creates goals by kind and carries them to and from JSON. ToJson writes the members common to all
 * goals and then lets WritePayload add those of the kind. Restore picks the class by the saved
 * kind name, and FromJson reads the common members before the payload. CountingGoalCondition adds
 * a count and a target to this.
 */
#include "game/progression/goals/goal_condition.hpp"

#include <nlohmann/json.hpp>

#include "game/progression/goals/goal_json.hpp"
#include "game/progression/goals/goal_kinds.hpp"

namespace game {
namespace {

/// By `GoalKind`. These stand in saved games.
constexpr std::array<std::string_view, 14> kKindNames = {
    "Amount",       "PickupsInRun", "CompleteLevel", "ControlSetting", "CompleteLevels",
    "PerfectLevel", "PayCoins",     "DailyBonus",    "UseItem",        "ObjectCategory",
    "NamedObject",  "ObjectGroup",  "MarkedObjects", "Final"};

constexpr const char* kKindKey = "kind";
constexpr const char* kCompletedKey = "completed";
constexpr const char* kRewardKey = "reward";
constexpr const char* kCountKey = "count";
constexpr const char* kTargetKey = "target";

}  // namespace

GoalCondition::GoalCondition(GoalKind kind, int rewardAmount)
    : kind_(kind), reward_(std::make_shared<SecondaryReward>(rewardAmount)) {}

std::shared_ptr<GoalCondition> GoalCondition::Create(GoalKind kind) {
    switch (kind) {
        case GoalKind::Amount: return std::make_shared<AmountGoal>();
        case GoalKind::PickupsInRun: return std::make_shared<PickupsInRunGoal>();
        case GoalKind::CompleteLevel: return std::make_shared<CompleteLevelGoal>();
        case GoalKind::ControlSetting: return std::make_shared<ControlSettingGoal>();
        case GoalKind::CompleteLevels: return std::make_shared<CompleteLevelsGoal>();
        case GoalKind::PerfectLevel: return std::make_shared<PerfectLevelGoal>();
        case GoalKind::PayCoins: return std::make_shared<PayCoinsGoal>();
        case GoalKind::DailyBonus: return std::make_shared<DailyBonusGoal>();
        case GoalKind::UseItem: return std::make_shared<UseItemGoal>();
        case GoalKind::ObjectCategory: return std::make_shared<ObjectCategoryGoal>();
        case GoalKind::NamedObject: return std::make_shared<NamedObjectGoal>();
        case GoalKind::ObjectGroup: return std::make_shared<ObjectGroupGoal>();
        case GoalKind::MarkedObjects: return std::make_shared<MarkedObjectsGoal>();
        case GoalKind::Final: return std::make_shared<FinalGoal>();
    }
    return nullptr;
}

std::shared_ptr<GoalCondition> GoalCondition::Restore(const Json& object) {
    // An unknown name throws here, before Create is called, so the null that Create can answer
    // does not come up.
    auto goal = Create(goal_json::ReadName<GoalKind>(object, kKindKey, kKindNames));
    goal->FromJson(object);
    return goal;
}

Json GoalCondition::ToJson() const {
    // IsCompleted is virtual: for kinds that work it out from other state, the saved flag is a
    // snapshot that they ignore after loading.
    Json object = {{kKindKey, kKindNames.at(static_cast<std::size_t>(kind_))},
                   {kCompletedKey, IsCompleted()},
                   {kRewardKey, reward_->GetAmount()}};
    WritePayload(object);
    return object;
}

void GoalCondition::FromJson(const Json& object) {
    // A missing flag counts as not completed, whereas a missing kind or reward throws.
    completed_ = FindBoolean(object, kCompletedKey).value_or(false);
    // Whatever type the reward had, it comes back as a SecondaryReward. ReadPayload must run after
    // this, because MarkedObjectsGoal replaces the reward there.
    reward_ = std::make_shared<SecondaryReward>(goal_json::ReadNumber(object, kRewardKey));
    ReadPayload(object);
}

std::optional<std::string> CountingGoalCondition::GetProgressText() const {
    return goal_json::FormatProgress(count_, target_);
}

void CountingGoalCondition::WritePayload(Json& object) const {
    object[kCountKey] = count_;
    object[kTargetKey] = target_;
}

void CountingGoalCondition::ReadPayload(const Json& object) {
    count_ = goal_json::ReadNumber(object, kCountKey);
    // A target of at least 1 keeps a goal with a count of 0 from being completed at once.
    target_ = goal_json::ReadNumber(object, kTargetKey, 1);
}

}  // namespace game
