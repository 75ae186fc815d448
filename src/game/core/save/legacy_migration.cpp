/*
 * Carries the progress of an old state file into the live models, for a load that found no save to
 * open. The steps depend on their order: MigrateCoins reads back the tier that MigratePurchases
 * set, and MigrateStatistics counts the completed levels that MigrateLevels filled in. Without a
 * readable state nothing is touched, and the caller goes on to start a new game.
 */
#include <algorithm>
#include <filesystem>
#include <numeric>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/saturate.hpp"
#include "engine/content/content_files.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/legacy_binary_state.hpp"
#include "game/core/save/save_file.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"

namespace game {
namespace {

/// What the tiers cost in those versions, which stored the coins earned and not the balance.
constexpr std::array<int, PurchaseState::kTopTier> kLegacyTierPrices = {50'000, 150'000, 300'000};

std::optional<LegacyState> ReadLegacyFile() {
    const std::filesystem::path places[] = {PrivateStore::GetPath(LegacyBinaryState::kFolder),
                                            ContentFiles::GetDocumentsFolder()};
    // The first folder with a readable file decides: if its contents are rejected, the next folder
    // is not tried.
    for (const std::filesystem::path& folder : places) {
        if (const auto bytes = ReadFile(folder / LegacyBinaryState::kFileName, SaveFile::kSizeLimit)) {
            return LegacyBinaryState::Load(*bytes, LegacyState::SlotCount);
        }
    }
    LogInfo("There is no state file of an earlier version");
    return std::nullopt;
}

void MigratePurchases(const LegacyState& state) {
    PurchaseState& purchases = GameManager::Instance->GetPurchaseState();
    purchases.SetTier(state.tier);
    purchases.unlock0 = state.noAdsBought;
    purchases.extraUnlock = state.lastLifeBought;

    // Flags and pack indices are matched by position, so both lists must have the same length and
    // order.
    static_assert(std::tuple_size_v<decltype(state.packsBought)> == LevelCatalog::PaidPackIndices.size());
    for (std::size_t pack = 0; pack < state.packsBought.size(); ++pack) {
        if (state.packsBought[pack])
            ProfileRoot::Levels().SetPackUnlocked(LevelCatalog::PaidPackIndices[pack]);
    }
}

void MigrateLevels(const LegacyState& state) {
    std::vector<LevelRecord> records;
    for (int level = 1; level <= ProfileRoot::Levels().GetLevelCount(); ++level) {
        // Levels beyond the old slots get an empty slot, so each level of the catalog has a
        // record, if only with grade 0.
        const LegacyState::Slot slot = level <= LegacyState::SlotCount
                                           ? state.slots[static_cast<std::size_t>(level - 1)]
                                           : LegacyState::Slot{};
        records.emplace_back(level, slot.grade, slot.topGrade);
    }
    LevelProgress& progress = GameManager::Instance->GetLevelProgress();
    progress.Clear();
    progress.AddRange(records);
}

void MigrateStatistics(const LegacyState& state) {
    PlayerStats& stats = GameManager::Instance->GetPlayerStats();
    stats.carsParked = state.carsParked;
    stats.impacts = state.impacts;
    stats.redLightsRun = state.redLightsRun;
    // The old state has no count of runs, so each completed level counts as one run started and
    // played.
    stats.runsStarted = stats.playCount = GameManager::Instance->GetLevelProgress().GetCompletedCount();
}

void MigrateCoins(const LegacyState& state) {
    int earned = 0;
    // Negative coins count as zero, so a bad slot cannot reduce what the others earned.
    for (const LegacyState::Slot& slot : state.slots) earned = SaturatingAdd(earned, std::max(slot.coins, 0));
    const int tier = GameManager::Instance->GetPurchaseState().GetTier();
    // Adds up the prices of all tiers up to the current one: tier 2 cost 50,000 + 150,000 =
    // 200,000. With 260,000 earned, 60,000 remain; with 120,000 earned, the min below caps the
    // spending there and leaves nothing.
    const int spent = std::accumulate(kLegacyTierPrices.begin(), kLegacyTierPrices.begin() + tier, 0);
    Wallet::Instance->AddPrimary(earned);
    // Under Load a SaveHold is active, so a save asked for here waits until the load has ended.
    Wallet::Instance->SpendPrimary(std::min(spent, earned));  // saves, so the migration happens only once
}

}  // namespace

bool SaveCoordinator::MigrateLegacy() {
    const std::optional<LegacyState> state = ReadLegacyFile();
    if (!state) return false;

    MigratePurchases(*state);
    MigrateLevels(*state);
    MigrateStatistics(*state);
    MigrateCoins(*state);
    LogInfo("Took over the progress of an earlier version");
    return true;
}

}  // namespace game
