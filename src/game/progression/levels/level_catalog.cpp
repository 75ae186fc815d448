/*
 * Lays the career out as packs of consecutive levels, opens them by purchase or progress, and
 * answers which level to play or show next. One list owns the packs, and two more point into it at
 * the paid and the requirement packs, so an opening made through either shows in the queries at
 * once. Some queries also read the current or the completed levels from `GameManager::Instance`,
 * which must exist by then. After `Read`, the requirement packs still need `ApplyProgress`, since
 * their state is not saved.
 */
#include "game/progression/levels/level_catalog.hpp"

#include <algorithm>

#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/number_list.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

constexpr const char* kSingleUnlocksKey = "pack.singleLevels";

constexpr int kLevelsInRequirementPack = 5;

/// These follow the last free pack, in this order.
constexpr struct {
    const char* name;
    PackRequirementKind kind;
    int threshold;
} kRequirementPacks[] = {
    {"Small Wonders"_text, PackRequirementKind::CompletedLevels, 10},
    {"Taxi Rank"_text, PackRequirementKind::CompletedLevels, 20},
    {"Special Delivery"_text, PackRequirementKind::CompletedLevels, 30},
    {"Sweet Tooth"_text, PackRequirementKind::CompletedLevels, 40},
    {"Valet Service"_text, PackRequirementKind::CompletedLevels, 50},
    {"On the Buses"_text, PackRequirementKind::CompletedLevels, 60},
    {"Blue Lights"_text, PackRequirementKind::CompletedLevels, 70},
    {"Down on the Farm"_text, PackRequirementKind::CompletedLevels, 80},
    {"Rush Hour"_text, PackRequirementKind::CompletedLevels, 90},
    {"Fresh Paint"_text, PackRequirementKind::CompletedLevels, 100},
    {"Red Carpet"_text, PackRequirementKind::Rank, 5},
    {"Heavy Haulage"_text, PackRequirementKind::Rank, 6},
    {"Tight Squeeze"_text, PackRequirementKind::Rank, 7},
    {"Grand Finale"_text, PackRequirementKind::Rank, 8},
};

bool IsCompleted(int level) {
    return GameManager::Instance->GetLevelProgress().IsCompleted(level);
}

}  // namespace

LevelCatalog::LevelCatalog() {
    // Other code relies on this order: `GetDailyBonusPack` casts the front pack, and
    // `PaidPackIndices` expects the paid packs at 2, 3 and 5.
    packs_.push_back(std::make_unique<DailyBonusPack>());
    AddFree("Driving School"_text, 1, 60);
    AddPaid("Winter Holiday"_text, 61, 110, 3);
    AddPaid("Desert Roads"_text, 111, 160, 4);
    AddFree("Night Shift"_text, 161, 170);
    AddPaid("Stormy Harbour"_text, 171, 220, 5);
    AddFree("Caravan Club"_text, 221, 230);
    // Each pack starts where the last one ended: levels 231 to 235 for the first row, 296 to 300
    // for the fourteenth. A row put in the middle would renumber the levels after it.
    for (const auto& row : kRequirementPacks) {
        auto pack = std::make_unique<RequirementLevelPack>(row.name, GetLevelCount() + 1,
                                                           GetLevelCount() + kLevelsInRequirementPack,
                                                           row.kind, row.threshold);
        requirementPacks_.push_back(pack.get());
        packs_.push_back(std::move(pack));
    }
}

void LevelCatalog::AddFree(const char* name, int firstLevel, int lastLevel) {
    packs_.push_back(std::make_unique<FreeLevelPack>(name, firstLevel, lastLevel));
}

void LevelCatalog::AddPaid(const char* name, int firstLevel, int lastLevel, int productId) {
    // Counted before the pack is added, so the slots run from 1.
    const int unlockSlot = static_cast<int>(paidPacks_.size()) + 1;
    // Captioned as the store's row of its product.
    const char* caption = StoreCatalogBuilder::Describe(productId).title;
    auto pack = std::make_unique<PaidLevelPack>(name, caption, firstLevel, lastLevel, productId, unlockSlot);
    // Taken before the move below, which leaves `pack` null. The address stays good when the list
    // grows, as only the owning pointers move.
    paidPacks_.push_back(pack.get());
    packs_.push_back(std::move(pack));
}

const DailyBonusPack& LevelCatalog::GetDailyBonusPack() const {
    return static_cast<const DailyBonusPack&>(*packs_.front());
}

std::vector<PackLevelEntry> LevelCatalog::GetPaidLevelEntries() const {
    std::vector<PackLevelEntry> entries;
    for (const PaidLevelPack* pack : paidPacks_)
        entries.insert(entries.end(), pack->GetLevels().begin(), pack->GetLevels().end());
    return entries;
}

bool LevelCatalog::IsLevelPlayable(int level) const {
    return std::ranges::any_of(
        packs_, [level](const auto& pack) { return pack->Contains(level) && pack->IsUnlocked(); });
}

int LevelCatalog::GetNextLevel() const {
    for (int level = GameManager::Instance->GetCurrentLevel() + 1; level <= GetLevelCount(); ++level) {
        if (IsLevelPlayable(level)) return level;
    }
    return 1;
}

int LevelCatalog::GetFirstUnfinishedLevel() const {
    for (int level = 1; level <= GetLevelCount(); ++level) {
        if (!IsCompleted(level) && IsLevelPlayable(level)) return level;
    }
    // No playable level is unfinished, so play goes on from the current one.
    return GetNextLevel();
}

int LevelCatalog::GetListPosition() const {
    if (GetDailyBonusPack().IsUnlocked()) return 0;
    int position = 0;
    // The bonus is claimed by now, so its pack counts as one locked row. With levels 1 to 60
    // completed, Winter Holiday locked and Desert Roads open, the count goes 1, 61, 62, and an
    // unfinished level 111 is at row 62.
    for (const auto& pack : packs_) {
        if (!pack->IsUnlocked()) {
            ++position;
            continue;
        }
        for (int level = pack->GetFirstLevel(); level <= pack->GetLastLevel(); ++level, ++position) {
            if (!IsCompleted(level)) return position;
        }
    }
    // With no open level unfinished, this is the number of rows, one past the last position.
    return position;
}

int LevelCatalog::PickRandomPlayableLevel(int minimum) const {
    RandomSource& random = RandomSource::Shared();
    while (true) {
        // The pack sets only the upper limit, so it may be a locked one; the draw starts at
        // `minimum`, not at the pack's first level. The bonus pack ends at 0 and is passed over.
        const int limit = random.Pick(packs_)->GetLastLevel();
        if (limit <= minimum) continue;
        const int level = random.Next(minimum, limit);
        // A draw can land in a locked pack even when the picked one is open, so the level itself
        // is checked.
        if (IsLevelPlayable(level)) return level;
    }
}

void LevelCatalog::ReportProgress(PackRequirementKind kind, int value) {
    for (RequirementLevelPack* pack : requirementPacks_) {
        if (pack->IsUnlocked() || pack->GetRequirementKind() != kind || value < pack->GetThreshold())
            continue;
        // Opened before the event, so that handlers find the pack unlocked. A jump from 9 to 30
        // completed levels raises it three times, for the thresholds 10, 20 and 30.
        pack->SetUnlocked(true);
        PackUnlocked.Raise(*pack);
    }
}

void LevelCatalog::ApplyProgress(PackRequirementKind kind, int value) {
    for (RequirementLevelPack* pack : requirementPacks_) {
        if (pack->GetRequirementKind() == kind) pack->SetUnlocked(value >= pack->GetThreshold());
    }
}

void LevelCatalog::UnlockAllPaidPacks() {
    for (PaidLevelPack* pack : paidPacks_) pack->SetUnlocked(true);
}

void LevelCatalog::UnlockAllPacks() {
    // The bonus pack ignores this flag, and the next `ApplyProgress` for its kind closes a
    // requirement pack again if its threshold is not reached.
    for (const auto& pack : packs_) pack->SetUnlocked(true);
}

void LevelCatalog::UnlockSingleLevel(int level) {
    for (PaidLevelPack* pack : paidPacks_) pack->UnlockLevel(level);
}

void LevelCatalog::SubscribeStore() {
    // `StoreManager::Instance` must exist by this call, which the constructor does not make.
    lifetime_ +=
        StoreManager::Instance->Purchased.Subscribe([this](int productId) { OnProductPurchased(productId); });
}

void LevelCatalog::OnProductPurchased(int productId) {
    for (std::size_t slot = 0; slot < PaidPackIndices.size(); ++slot) {
        // Slot and position name the same pack: product 4 matches slot 1, whose position 3 is
        // Desert Roads. A product that is no pack's matches nothing.
        if (paidPacks_.at(slot)->GetProductId() == productId) SetPackUnlocked(PaidPackIndices.at(slot));
    }
}

void LevelCatalog::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    for (const auto& pack : packs_) pack->Write(sharedWriter, userWriter);
    std::vector<int> singles;
    // Single unlocks go to the user's data as level numbers, while the paid packs have put their
    // own flags into the shared data.
    for (const PackLevelEntry& entry : GetPaidLevelEntries()) {
        if (entry.unlockedSingly) singles.push_back(entry.levelNumber);
    }
    userWriter.SetString(kSingleUnlocksKey, JoinNumbers(singles));
}

void LevelCatalog::Read(IKeyValueReader& reader) {
    for (const auto& pack : packs_) pack->Read(reader);
    // Or they would pass from one user to the next.
    for (PaidLevelPack* pack : paidPacks_) pack->LockSingleLevels();
    std::string singles;
    reader.TryGetString(kSingleUnlocksKey, singles, "");
    for (const int level : SplitNumbers(singles)) UnlockSingleLevel(level);
}

}  // namespace game
