/*
 * Builds the parts of the player's progression, links them and passes saving and loading on to
 * those that persist. Initialize must run before any accessor is used, as they dereference the
 * parts unchecked. After that, each change in the game manager leads to Resync, which brings
 * unlocks, level packs and achievements back in line with the saved values. Dispose cuts the links
 * but keeps the parts alive.
 */
#include "game/progression/profile_root.hpp"

#include <algorithm>

#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_table.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/levels/unlock_tracker.hpp"
#include "game/progression/rewards/prize_pool.hpp"

namespace game {
namespace {

constexpr int kLevelsThatOpenRaces = 10;

}  // namespace

ProfileRoot::ProfileRoot(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

// Defined here because the header only declares the parts' classes, and a unique_ptr needs the
// complete type to delete its object.
ProfileRoot::~ProfileRoot() = default;

void ProfileRoot::Initialize() {
    achievements_ = std::make_unique<AchievementCatalog>();
    ranks_ = std::make_unique<RankTable>();
    ranks_->Subscribe();
    cars_ = std::make_unique<CarCatalog>();
    levels_ = std::make_unique<LevelCatalog>();
    levels_->SubscribeStore();
    unlocks_ = std::make_unique<UnlockTracker>();
    bonus_ = std::make_unique<DailyBonus>();
    items_ = std::make_unique<Inventory>();
    calendar_ = std::make_unique<DailyRewardCalendar>();
    goals_ = std::make_unique<GoalManager>();
    goals_->Initialize();
    prizePool_ = std::make_unique<game::PrizePool>();

    // Needs the unlock tracker to exist already, as the requirement is registered with it before
    // being added.
    std::unique_ptr<CompletedLevelsRequirement> requirement = CreateRaceRequirement();
    AddCarTable(*cars_);
    // The table must be filled first, since front() on an empty list is undefined.
    cars_->Select(*cars_->GetEntries().front());
    // The move hands over ownership but leaves the object at its address, so the references taken
    // on registering stay valid.
    unlocks_->Add(std::move(requirement));

    itemUsedLink_ += items_->ItemUsed.Subscribe([this](ItemKind kind) { goals_->ReportItemUsed(kind); });
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { Resync(); });
}

std::unique_ptr<CompletedLevelsRequirement> ProfileRoot::CreateRaceRequirement() {
    auto requirement =
        std::make_unique<CompletedLevelsRequirement>(kRaceRequirement, kLevelsThatOpenRaces, false);
    // Keeping the subscription in lifetime_ is what keeps the listener connected until Dispose; a
    // dropped handle would end it at once.
    lifetime_ += unlocks_->Register(*LevelRunManager::Instance, *requirement);
    return requirement;
}

void ProfileRoot::Dispose() {
    // This link calls into the goals, so it is cut before they are disposed.
    itemUsedLink_.Clear();
    // The checks let Dispose run even if Initialize never did.
    if (items_) items_->Detach();
    if (goals_) goals_->Dispose();
    lifetime_.Clear();
}

void ProfileRoot::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    // Ranks and unlocks are left out because they are derived: the rank from the progress total,
    // the unlock flags by Resync.
    const PersistList parts = {achievements_.get(), levels_.get(),   cars_.get(), bonus_.get(),
                               items_.get(),        calendar_.get(), goals_.get()};
    for (IPersistable* part : parts) part->Write(sharedWriter, userWriter);
}

void ProfileRoot::Read(IKeyValueReader& reader) {
    const PersistList parts = {achievements_.get(), levels_.get(),   bonus_.get(), cars_.get(),
                               items_.get(),        calendar_.get(), goals_.get()};
    for (IPersistable* part : parts) part->Read(reader);
}

void ProfileRoot::Resync() {
    // Before the save is loaded the counts do not yet stand for the player's progress, and
    // evaluating them could clear flags.
    if (!SaveCoordinator::Instance->IsLoaded()) return;
    const int completed = GameManager::Instance->GetLevelProgress().GetCompletedCount();
    // Read as it stands and not worked out here, so the rank table must be up to date by now.
    const int rank = ranks_->GetCurrent().imageNumber;

    // Evaluate, not Report, so that flags can also fall and no listener is told. With 9 completed
    // levels the race requirement of 10 is cleared, with 10 it is set, both silently.
    unlocks_->Evaluate(UnlockKind::CompletedLevels, completed);
    unlocks_->Evaluate(UnlockKind::Rank, rank);
    unlocks_->Evaluate(UnlockKind::BonusStreak, bonus_->GetStreak());
    cars_->EnsureFirstUnlocked();
    levels_->ApplyProgress(PackRequirementKind::CompletedLevels, completed);
    levels_->ApplyProgress(PackRequirementKind::Rank, rank);
    ReportAchievements();
}

void ProfileRoot::ReportAchievements() {
    GameManager& manager = *GameManager::Instance;
    const PlayerStats& stats = manager.GetPlayerStats();
    // Counted once, as three of the reports below draw on it.
    const RecordCounts records = CountRecords(manager.GetLevelProgress());

    using enum AchievementKind;
    const std::pair<AchievementKind, int> reports[] = {
        {PickupsCollected, stats.pickupsCollected},
        {Impacts, stats.impacts},
        {Tier, manager.GetPurchaseState().GetTier()},
        {TopGrades, records.topGrades},
        {CleanLateLevel, records.lateTopGrades},
        {CompletedLevels, manager.GetLevelProgress().GetCompletedCount()},
        {TotalScore, manager.GetTotalScore()},
        {ListedLevels, records.listedCompleted},
        {TrailersParked, stats.trailersParked},
        {BonusStreak, bonus_->GetStreak()},
        {Rank, ranks_->GetCurrent().imageNumber},
    };
    // The values are present standings, not gains since the last call, so Resync can send the same
    // ones again without adding anything up here.
    for (const auto& [kind, value] : reports) achievements_->Report(kind, value);
}

}  // namespace game
