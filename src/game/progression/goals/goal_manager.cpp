/*
 * Draws the goals of the day, passes the game's reports to them, pays them and saves them.
 * RefreshIfDue either starts a new list through Refill and Offer or swaps single goals. Reports
 * become short-lived visitors that walk active_ and change the goals in place. Pursue sends a goal
 * to the navigation visitor, whose level and screen requests Initialize relays to this class's own
 * events, so Initialize has to come first and Dispose ends it. Read fills active_ without raising
 * Changed.
 */
#include "game/progression/goals/goal_manager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/accelerometer_sensor.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/daily/new_day.hpp"
#include "game/progression/goals/goal_navigation_visitor.hpp"
#include "game/progression/goals/progress_visitors.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

// Must equal the number of entries that BuildPool lists before its filter, because the limits in
// GetDailyGoalCount and Read are derived from it.
constexpr int kPoolSize = 26;

constexpr const char* kDateKey = "goals.date";
constexpr const char* kCountKey = "goals.count";
constexpr const char* kGoalsKey = "goals.active";

/// Tilt steering cannot be chosen without a tilt sensor, so a goal that asks for it could never be met.
bool IsReachable(const GoalCondition& goal) {
    // The cast gives null for other kinds of goal, which therefore count as reachable.
    const auto* setting = dynamic_cast<const ControlSettingGoal*>(&goal);
    return !setting || setting->GetChoice() != ControlSettingChoice::Tilt ||
           AccelerometerSensor::IsSupported();
}

/// Whether two goals ask for the same thing. The pool's level goals draw their level anew each time.
bool IsSameTask(const GoalCondition& a, const GoalCondition& b) {
    if (a.GetKind() != b.GetKind()) return false;
    // For these two kinds the level is ignored: with level 5 to complete on the list, a candidate
    // for level 9 is still the same task. Other kinds are told apart by their description.
    const bool drawsLevel = a.GetKind() == GoalKind::CompleteLevel || a.GetKind() == GoalKind::PerfectLevel;
    return drawsLevel || a.GetDescription() == b.GetDescription();
}

bool IsWeekend() {
    const DayOfWeek day = Calendar::Now().GetDayOfWeek();
    return day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
}

}  // namespace

GoalManager::GoalManager() : navigation_(std::make_unique<GoalNavigationVisitor>()) {}

// Defined here because the header only declares GoalNavigationVisitor, and unique_ptr needs the
// complete type to delete it.
GoalManager::~GoalManager() = default;

// Call once: a second call would subscribe again and pass on each request twice. Load throws when
// the index cannot be read, so the exception leaves through here.
void GoalManager::Initialize() {
    lifetime_ += navigation_->ScreenRequested.Subscribe(
        [this](const std::string& name) { ScreenRequested.Raise(name); });
    lifetime_ += navigation_->LevelRequested.Subscribe([this](int level) { LevelRequested.Raise(level); });
    levelIndex_.Load();
}

void GoalManager::Dispose() {
    // The subscriptions go before the visitor that owns their events. Initialize cannot follow, as
    // it dereferences navigation_.
    lifetime_.Clear();
    navigation_.reset();
    levelIndex_ = {};
}

// The last number of each goal is its reward in gems.
GoalManager::Goals GoalManager::BuildPool() {
    using std::make_shared;
    const auto anyLevel = [] {
        return ProfileRoot::Levels().PickRandomPlayableLevel(DailyBonus::kMinimumLevel);
    };
    // Each call makes new goal objects and draws levels for the two level goals separately. An
    // entry added or removed here needs the same change in kPoolSize.
    Goals pool = {
        make_shared<DailyBonusGoal>(1),
        make_shared<CompleteLevelGoal>(anyLevel(), 1),
        make_shared<PerfectLevelGoal>(anyLevel(), 4),
        make_shared<CompleteLevelsGoal>(4, 3),
        make_shared<ControlSettingGoal>(ControlSettingChoice::Tilt, 2),
        make_shared<ControlSettingGoal>(ControlSettingChoice::Pedals, 3),
        make_shared<ControlSettingGoal>(ControlSettingChoice::Wheel, 2),
        make_shared<UseItemGoal>(ItemKind::Any, 2),
        make_shared<PayCoinsGoal>(30000, 1),
        make_shared<PayCoinsGoal>(60000, 4),
        make_shared<ObjectGroupGoal>(VehicleClass::Small, 2),
        make_shared<ObjectGroupGoal>(VehicleClass::Sports, 3),
        make_shared<ObjectGroupGoal>(VehicleClass::OffRoad, 3),
        make_shared<ObjectGroupGoal>(VehicleClass::Van, 3),
        make_shared<ObjectGroupGoal>(VehicleClass::Heavy, 4),
        make_shared<ObjectCategoryGoal>(VehicleColor::Red, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Blue, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Green, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Yellow, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Orange, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Purple, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Black, 2),
        make_shared<ObjectCategoryGoal>(VehicleColor::Pink, 2),
        make_shared<MarkedObjectsGoal>(1),
        make_shared<MarkedObjectsGoal>(3),
        make_shared<PickupsInRunGoal>(12, 2),
    };
    // Without a tilt sensor this removes the one tilt goal and leaves 25 of the 26, which is the
    // limit GetDailyGoalCount works out for that case.
    std::erase_if(pool, [](const auto& goal) { return !IsReachable(*goal); });
    return pool;
}

int GoalManager::GetDailyGoalCount() {
    const ConfigId id = IsWeekend() ? ConfigId::WeekendGoalCount : ConfigId::WeekdayGoalCount;
    const int poolSize = AccelerometerSensor::IsSupported() ? kPoolSize : kPoolSize - 1;
    // More than the pool holds could never be drawn, and a negative count would make the final goal take
    // gems.
    return std::clamp(FuseService::Instance->GetInt(id), 0, poolSize);
}

void GoalManager::RefreshIfDue() {
    if (!IsNewDaySince(refreshDate_)) return ReplaceUnreachable();
    // Set before Refill, so that a handler of Changed that calls RefreshIfDue again finds today's
    // date and does not draw a second time.
    refreshDate_ = Calendar::Today();
    Refill();
}

void GoalManager::ReplaceUnreachable() {
    bool changed = false;
    // The iterator moves on inside the body, because erase already returns the next position. The
    // final goal passes the test as reachable and stays in its place.
    for (auto goal = active_.begin(); goal != active_.end();) {
        // One that is done can still be claimed here.
        if (IsReachable(**goal) || (*goal)->IsCompleted()) {
            ++goal;
            continue;
        }
        LogInfo("Goals: \"{}\" cannot be met here and makes way for another", (*goal)->GetDescription());
        changed = true;
        // Built anew for each goal to be replaced, so that a goal put in earlier in this loop is
        // excluded too and cannot be listed twice.
        Goals candidates = BuildPool();
        std::erase_if(candidates, [this](const auto& candidate) {
            return std::ranges::any_of(
                active_, [&candidate](const auto& listed) { return IsSameTask(*listed, *candidate); });
        });
        // With every other goal listed already, it goes, so that the last goal can still be met.
        if (candidates.empty()) {
            goal = active_.erase(goal);
        } else {
            *goal++ = RandomSource::Shared().Pick(candidates);
        }
    }
    if (!changed) return;
    Changed.Raise();
    GameManager::Instance->Save("a goal replaced");
}

// Leaves refreshDate_ alone, so calling it directly does not put off the next daily draw.
void GoalManager::Refill() {
    Goals drawn = BuildPool();
    RandomSource::Shared().Shuffle(drawn);
    // Only ever shortens the list, because the count is clamped to the pool's size. Growing it
    // would append null pointers, which the loops over active_ dereference.
    drawn.resize(GetDailyGoalCount());
    Offer(std::move(drawn));
}

void GoalManager::ActivateAll() {
    Offer(BuildPool());
}

void GoalManager::Offer(Goals goals) {
    active_ = std::move(goals);
    // The final goal comes last and is built from the daily count, even when ActivateAll offers
    // the whole pool. It is also why a saved list can be one longer than the pool.
    active_.push_back(std::make_shared<FinalGoal>(GetDailyGoalCount()));
    Changed.Raise();
}

bool GoalManager::HasClaimable() const {
    return std::ranges::any_of(active_, &GoalCondition::IsCompleted);
}

void GoalManager::Claim(GoalCondition& goal) {
    // Finds the goal by address, not by content, so the caller must pass an object taken from the
    // current list.
    const auto listed = std::ranges::find(active_, &goal, &std::shared_ptr<GoalCondition>::get);
    if (listed == active_.end()) return;
    {
        // One save, in which the goal is both paid and gone.
        const SaveHold hold;
        // Takes over the list's ownership, so that erasing the entry does not destroy the goal
        // before it is paid. After this block the goal parameter may refer to a destroyed object
        // and must not be used.
        const auto claimed = std::move(*listed);
        active_.erase(listed);
        PlayerStats::Add(GameManager::Instance->GetPlayerStats().goalsCompleted);
        claimed->Claim();
        GameManager::Instance->Save("goal claimed");
    }
    Changed.Raise();
}

void GoalManager::Pursue(GoalCondition& goal) {
    if (navigation_) goal.Accept(*navigation_);
}

void GoalManager::ApplyVisitor(GoalVisitor&& visitor) {
    // A copy, because a handler may change the list.
    for (const auto& goal : Goals(active_)) goal->Accept(visitor);
}

void GoalManager::ApplyProgress(GoalProgressVisitor&& visitor) {
    // The relay lives only as long as this call and ends before the caller's temporary visitor
    // does. The std::move below is just a cast that makes no new visitor, so the subscription
    // still belongs to the object that visits the goals.
    const Subscription relay =
        visitor.GoalProgressed.Subscribe([this](const GoalCondition& goal) { GoalProgressed.Raise(goal); });
    ApplyVisitor(std::move(visitor));
}

void GoalManager::ReportContact(const ContactInfo& contact) {
    ApplyProgress(ContactProgressVisitor(contact));
}

void GoalManager::ReportRunPickups(int count) {
    ApplyProgress(PickupProgressVisitor(count));
}

void GoalManager::ReportAmount(int amount) {
    ApplyProgress(AmountProgressVisitor(amount));
}

void GoalManager::ReportLevelCompleted(const LevelResult& result) {
    ApplyVisitor(LevelCompletionVisitor(result));
}

void GoalManager::ReportItemUsed(ItemKind itemKind) {
    ApplyVisitor(ItemUseVisitor(itemKind));
    // Raised for every item used, even when no goal asked for it.
    Changed.Raise();
}

void GoalManager::ResetRun() {
    for (const auto& goal : active_) goal->ResetRun();
}

void GoalManager::Write(IKeyValueWriter&, IKeyValueWriter& userWriter) {
    Json goals = Json::object();
    // Goals are stored under their position, "0", "1" and so on, which lets Read restore the order
    // and drop a damaged one without losing the others.
    for (std::size_t index = 0; index < active_.size(); ++index)
        goals[std::to_string(index)] = active_[index]->ToJson();
    userWriter.SetDateTime(kDateKey, refreshDate_);
    userWriter.SetInt32(kCountKey, static_cast<int>(active_.size()));
    userWriter.SetObject(kGoalsKey, goals);
}

void GoalManager::Read(IKeyValueReader& reader) {
    int count = 0;
    Json goals;
    reader.TryGetDateTime(kDateKey, refreshDate_, DateTime());
    reader.TryGetInt32(kCountKey, count, 0);
    reader.TryGetObject(kGoalsKey, goals, Json());

    active_.clear();
    // The limit is the full pool plus the final goal, so a damaged count of 1000 leads to 27
    // attempts at most, and a negative one to none.
    for (int index = 0; index < std::min(count, kPoolSize + 1); ++index) {
        try {
            // A missing entry makes at() throw, as does a goals value that is not an object, so
            // both end in the warning below.
            active_.push_back(GoalCondition::Restore(goals.at(std::to_string(index))));
        } catch (const std::exception& error) {
            LogWarning("Saved goal {} is damaged and was dropped: {}", index, error.what());
        }
    }
}

}  // namespace game
