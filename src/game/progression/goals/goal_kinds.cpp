/*
 * Gives each kind of goal its text, its own saved members and, where a flag or count is not
 * enough, its own test for completion. Accept hands the goal to a visitor, which can then advance
 * it; the payload methods are called from ToJson and FromJson of the base class. Three kinds keep
 * no progress themselves and ask the wallet, the daily bonus or the goal manager instead, so their
 * answer can change without a call to the goal.
 */
#include "game/progression/goals/goal_kinds.hpp"

#include <nlohmann/json.hpp>

#include "base/format_text.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/goals/goal_json.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/goals/goal_visitor.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"

namespace game {
namespace {

using goal_json::ReadName;
using goal_json::ReadNumber;

constexpr const char* kLevelKey = "level";
constexpr const char* kChoiceKey = "choice";
constexpr const char* kAmountKey = "amount";
constexpr const char* kItemKey = "item";
constexpr const char* kCategoryKey = "category";
constexpr const char* kGroupKey = "group";
// These differ from the count and target keys of CountingGoalCondition, from which
// CompleteLevelsGoal does not derive.
constexpr const char* kLevelsCountKey = "levelsCount";
constexpr const char* kLevelsTargetKey = "levelsTarget";

// Shared by the goal for the white caravan and the trailer goal with a target of 1.
constexpr int kOneTrailerReward = 2;

// By `ControlSettingChoice`.
constexpr std::array<std::string_view, 3> kChoiceNames = {"Pedals", "Wheel", "Tilt"};
constexpr std::array kChoiceTexts = {"Finish a level with the pedals selected"_text,
                                     "Finish a level with the wheel selected"_text,
                                     "Finish a level with tilt steering selected"_text};

/// By `VehicleColor`.
constexpr std::array kCategoryTexts = {"Park {0} white vehicles"_text,  "Park {0} red vehicles"_text,
                                       "Park {0} blue vehicles"_text,   "Park {0} green vehicles"_text,
                                       "Park {0} silver vehicles"_text, "Park {0} yellow vehicles"_text,
                                       "Park {0} orange vehicles"_text, "Park {0} purple vehicles"_text,
                                       "Park {0} black vehicles"_text,  "Park {0} pink vehicles"_text};

/// By `VehicleClass`.
constexpr std::array kGroupTexts = {"Park {0} small cars"_text,  "Park {0} sports cars"_text,
                                    "Park {0} family cars"_text, "Park {0} off-roaders"_text,
                                    "Park {0} vans"_text,        "Park {0} lorries or buses"_text};

// Looks up a table laid out in the order of the enum. A value past its end throws
// std::out_of_range instead of reading beyond it.
template <typename Table, typename Enum>
auto Row(const Table& table, Enum value) {
    return table.at(static_cast<std::size_t>(value));
}

}  // namespace

// The static type of *this selects the Visit overload, so each kind needs an Accept of its own;
// one in a base class would pass the base type.
void AmountGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string AmountGoal::GetDescription() const {
    return FormatText("Win back {0} lives", GetTarget());
}

void PickupsInRunGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string PickupsInRunGoal::GetDescription() const {
    return TranslateFormat("Collect {0} coins in one level"_text, GetTarget());
}

// A count of 3 out of 5 falls back to 0 when the level is left, while a completed goal goes on
// showing the count it reached.
void PickupsInRunGoal::ResetRun() {
    if (!IsCompleted()) SetCount(0);
}

void LevelGoalCondition::WritePayload(Json& object) const {
    object[kLevelKey] = level_;
}

void LevelGoalCondition::ReadPayload(const Json& object) {
    // A saved level that the present catalog does not reach throws, so a restored goal cannot
    // point past the last level.
    level_ = ReadNumber(object, kLevelKey, 1, ProfileRoot::Levels().GetLevelCount());
}

void CompleteLevelGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string CompleteLevelGoal::GetDescription() const {
    return TranslateFormat("Finish level {0}"_text, GetLevel());
}

void PerfectLevelGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string PerfectLevelGoal::GetDescription() const {
    return TranslateFormat("Drive a perfect run in level {0}"_text, GetLevel());
}

void ControlSettingGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string ControlSettingGoal::GetDescription() const {
    return Translate(Row(kChoiceTexts, choice_));
}

void ControlSettingGoal::WritePayload(Json& object) const {
    // Stored by name rather than by number, so changing a spelling in kChoiceNames would make
    // ReadPayload throw on existing saves.
    object[kChoiceKey] = Row(kChoiceNames, choice_);
}

void ControlSettingGoal::ReadPayload(const Json& object) {
    choice_ = ReadName<ControlSettingChoice>(object, kChoiceKey, kChoiceNames);
}

void CompleteLevelsGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string CompleteLevelsGoal::GetDescription() const {
    return TranslateFormat("Finish {0} levels"_text, GetTarget());
}

std::optional<std::string> CompleteLevelsGoal::GetProgressText() const {
    return goal_json::FormatProgress(count_, target_);
}

void CompleteLevelsGoal::WritePayload(Json& object) const {
    object[kLevelsCountKey] = count_;
    object[kLevelsTargetKey] = target_;
}

void CompleteLevelsGoal::ReadPayload(const Json& object) {
    count_ = goal_json::ReadNumber(object, kLevelsCountKey);
    // A target of 0 is refused, since a count of 0 would already meet it.
    target_ = goal_json::ReadNumber(object, kLevelsTargetKey, 1);
}

void PayCoinsGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string PayCoinsGoal::GetDescription() const {
    return TranslateFormat("Trade in {0} coins"_text, MoneyText(amount_));
}

bool PayCoinsGoal::IsCompleted() const {
    // Compares with the balance at this moment. With an amount of 500, a balance of 700 completes
    // the goal, and spending 300 of it elsewhere opens the goal again.
    return Wallet::Instance->GetPrimary() >= amount_;
}

// The base class pays the reward, then the price is taken. The balance is not checked here, so the
// caller must make sure that IsCompleted holds first.
void PayCoinsGoal::Claim() {
    GoalCondition::Claim();
    Wallet::Instance->SpendPrimary(amount_);
}

void PayCoinsGoal::WritePayload(Json& object) const {
    object[kAmountKey] = amount_;
}

void PayCoinsGoal::ReadPayload(const Json& object) {
    amount_ = ReadNumber(object, kAmountKey);
}

void DailyBonusGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string DailyBonusGoal::GetDescription() const {
    return "Finish today's bonus level";
}

bool DailyBonusGoal::IsCompleted() const {
    // The stored flag plays no part. When DailyBonus::Refresh begins a new day it clears the
    // claim, and this goal is open again.
    return ProfileRoot::Bonus().IsClaimed();
}

void UseItemGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string UseItemGoal::GetDescription() const {
    // The number is fixed, since this goal has no target and is completed by its flag.
    return TranslateFormat("Open {0} prize box"_text, 1);
}

void UseItemGoal::WritePayload(Json& object) const {
    object[kItemKey] = Row(kItemKindNames, itemKind_);
}

void UseItemGoal::ReadPayload(const Json& object) {
    itemKind_ = ReadName<ItemKind>(object, kItemKey, kItemKindNames);
}

void ObjectCategoryGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string ObjectCategoryGoal::GetDescription() const {
    return TranslateFormat(Row(kCategoryTexts, category_), GetTarget());
}

void ObjectCategoryGoal::WritePayload(Json& object) const {
    // Writes the count and the target. Without this call they would be missing from the save, and
    // restoring the goal would throw.
    CountingGoalCondition::WritePayload(object);
    object[kCategoryKey] = level_format::NameOf(category_);
}

void ObjectCategoryGoal::ReadPayload(const Json& object) {
    CountingGoalCondition::ReadPayload(object);
    category_ = ReadName<VehicleColor>(object, kCategoryKey, level_format::kVehicleColorNames);
}

NamedObjectGoal::NamedObjectGoal() : CountingGoalCondition(GoalKind::NamedObject, 1, kOneTrailerReward) {}

void NamedObjectGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string NamedObjectGoal::GetDescription() const {
    return "Park a white caravan";
}

void ObjectGroupGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string ObjectGroupGoal::GetDescription() const {
    return TranslateFormat(Row(kGroupTexts, group_), GetTarget());
}

void ObjectGroupGoal::WritePayload(Json& object) const {
    CountingGoalCondition::WritePayload(object);
    object[kGroupKey] = level_format::NameOf(group_);
}

void ObjectGroupGoal::ReadPayload(const Json& object) {
    // Reads the count and the target, which this override would otherwise hide from FromJson.
    CountingGoalCondition::ReadPayload(object);
    group_ = ReadName<VehicleClass>(object, kGroupKey, level_format::kVehicleClassNames);
}

MarkedObjectsGoal::MarkedObjectsGoal(int target) : CountingGoalCondition(GoalKind::MarkedObjects, target, 0) {
    // The 0 given to the base class is replaced here. The target is already set, because the base
    // constructor has run.
    ApplyReward();
}

void MarkedObjectsGoal::Accept(GoalVisitor& visitor) {
    visitor.Visit(*this);
}

std::string MarkedObjectsGoal::GetDescription() const {
    if (GetTarget() < 2) return "Park a trailer";
    return TranslateFormat("Park {0} trailers"_text, GetTarget());
}

// A target of 1 gives 2 of the secondary currency; a target of 5, like any from 2 up, gives one
// item of kind Journeys.
void MarkedObjectsGoal::ApplyReward() {
    if (GetTarget() < 2) {
        SetReward(std::make_shared<SecondaryReward>(kOneTrailerReward));
    } else {
        SetReward(std::make_shared<ItemReward>(1, ItemKind::Journeys));
    }
}

void MarkedObjectsGoal::ReadPayload(const Json& object) {
    CountingGoalCondition::ReadPayload(object);
    // FromJson has just put a SecondaryReward in place, which does not suit a target of 2 or more.
    // The reward is worked out again, and only now, because it depends on the target read above.
    ApplyReward();
}

std::string FinalGoal::GetDescription() const {
    return "Claim all of today's goals";
}

bool FinalGoal::IsCompleted() const {
    // Counts on this goal being the one still active after the others have left the list. An empty
    // list does not complete it.
    return ProfileRoot::Goals().GetActiveGoals().size() == 1;
}

}  // namespace game
