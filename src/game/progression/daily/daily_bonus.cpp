/*
 * Picks a level for the day, offers coins for it once and keeps the result in the save. Refresh
 * draws the level when a new day begins, TryClaim settles it, and GetAmount derives the payout
 * from the streak. The level catalog must be available before an object is built, since the
 * constructor runs Read, which asks the catalog for its level count.
 */
#include "game/progression/daily/daily_bonus.hpp"

#include <algorithm>
#include <vector>

#include "base/random_source.hpp"
#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/progression/daily/new_day.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/unlock_tracker.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

// Coins.
constexpr std::int64_t kFirstAmount = 1000;
constexpr std::int64_t kAmountPerBonus = 200;
constexpr std::int64_t kLargestAmount = 10000;

constexpr const char* kClaimedKey = "bonus.claimed";
constexpr const char* kDateKey = "bonus.date";
constexpr const char* kLevelKey = "bonus.level";
constexpr const char* kStreakKey = "bonus.streak";

/// An unfinished level if there is one, else any that can be played.
int DrawBonusLevel() {
    const LevelCatalog& levels = ProfileRoot::Levels();
    const LevelProgress& progress = GameManager::Instance->GetLevelProgress();
    std::vector<int> unfinished;
    for (int level = DailyBonus::kMinimumLevel; level <= levels.GetLevelCount(); ++level) {
        if (levels.IsLevelPlayable(level) && !progress.IsCompleted(level)) unfinished.push_back(level);
    }
    if (!unfinished.empty()) return RandomSource::Shared().Pick(unfinished);

    // Reached when the playable levels from 30 up are all completed. Draws repeat until one is
    // playable, so the range must hold such a level.
    while (true) {
        const int level = RandomSource::Shared().Next(DailyBonus::kMinimumLevel, levels.GetLevelCount());
        if (levels.IsLevelPlayable(level)) return level;
    }
}

}  // namespace

DailyBonus::DailyBonus() {
    Read(NullKeyValueStore::Instance);
}

int DailyBonus::GetAmount() const {
    // A streak of 3 gives 1000 + 200 * 3 = 1600, and from 45 on the cap of 10000 holds. The
    // multiplier is applied after the cap, so it can lift the payout above it.
    const std::int64_t amount = std::min(kFirstAmount + kAmountPerBonus * streak_, kLargestAmount);
    return SaturateToInt(amount * GameManager::Instance->GetPurchaseState().bonusMultiplier);
}

std::optional<int> DailyBonus::TryClaim() {
    if (claimed_ || GameManager::Instance->GetCurrentLevel() != bonusLevel_) return std::nullopt;
    claimed_ = true;
    // Taken before the streak grows, so the first bonus pays for a streak of 0.
    const int amount = GetAmount();
    streak_ = SaturatingAdd(streak_, 1);
    ProfileRoot::Unlocks().Report(UnlockKind::BonusStreak, streak_);
    return amount;
}

bool DailyBonus::Refresh() {
    if (!IsNewDaySince(date_)) return false;
    // A default date means that no level has been drawn yet, so nothing was missed. The event must
    // go out before bonusLevel_ is overwritten below.
    const bool missed = !claimed_ && date_ != DateTime();
    if (missed) FuseService::Instance->LogDailyBonusEvent(bonusLevel_, 0);

    date_ = Calendar::Today();
    claimed_ = false;
    bonusLevel_ = DrawBonusLevel();
    return true;
}

void DailyBonus::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    sharedWriter.SetBoolean(kClaimedKey, claimed_);
    sharedWriter.SetDateTime(kDateKey, date_);
    sharedWriter.SetInt32(kLevelKey, bonusLevel_);
    // The streak goes to the user writer and the rest to the shared one, yet Read looks up all
    // four keys in one reader, so they must stay distinct.
    userWriter.SetInt32(kStreakKey, streak_);
}

void DailyBonus::Read(IKeyValueReader& reader) {
    reader.TryGetBoolean(kClaimedKey, claimed_, false);
    reader.TryGetDateTime(kDateKey, date_, DateTime());
    reader.TryGetInt32(kLevelKey, bonusLevel_, kMinimumLevel);
    reader.TryGetInt32(kStreakKey, streak_, 0);
    // A saved level may lie outside the catalog. std::clamp needs a lower bound no higher than the
    // upper, so the catalog must have at least 30 levels.
    bonusLevel_ = std::clamp(bonusLevel_, kMinimumLevel, ProfileRoot::Levels().GetLevelCount());
    streak_ = std::max(streak_, 0);
}

}  // namespace game
