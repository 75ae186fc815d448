/*
 * Turns the counts of a finished run into a grade and a sum of money, and pays that sum into the
 * wallet. The constructor copies the run's counts and adds up the caption values. The base is
 * those values plus the coins, and the total is the base and the daily bonus less the deductions.
 */
#include "game/level/results/level_result.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/debug_assert.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/level/seasonal_variant.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"

namespace game {
namespace {

constexpr int kLowestGrade = 3;
constexpr int kMiddleGrade = 4;
constexpr int kLivesForMiddleGrade = 3;
/// Of the base, for each incident; by kind.
constexpr std::array<int, 3> kDeductionPercent = {10, 15, 20};

}  // namespace

int LevelResult::GradeFromCount(const LevelPlayState&, int lives) {
    if (lives >= GameManager::BaseLives) return LevelRecord::kTopDisplayGrade;
    return lives >= kLivesForMiddleGrade ? kMiddleGrade : kLowestGrade;
}

bool LevelResult::IsPerfect(const LevelPlayState& playState, int lives) {
    return GradeFromCount(playState, lives) == LevelRecord::kTopDisplayGrade &&
           playState.GetPickupsLeft() == 0;
}

LevelResult::LevelResult(const LevelPlayState& playState, const IncidentCounter& incidents, int grade,
                         bool perfect)
    : grade_(grade),
      perfect_(perfect),
      pickupsCollected_(playState.GetPickupsCollected()),
      pickupsTotal_(playState.GetPickupsTotal()),
      incidents_{incidents.Count(IncidentKind::RedLight), incidents.Count(IncidentKind::Bump),
                 incidents.Count(IncidentKind::TrafficCrash)} {
    GameManager& manager = *GameManager::Instance;
    // The multiplier goes into the caption money once, here, while `GetPickupBonus` reads it again
    // at each call. Captions of 1000 and 2000 with a multiplier of 2 give 6000.
    const int multiplier = manager.GetPurchaseState().bonusMultiplier;
    for (const LevelCaption& stage : manager.GetLevelData().captions) levelValue_ += stage.value * multiplier;
}

int LevelResult::GetPickupBonus() const {
    return pickupsCollected_ * PickupValue * GameManager::Instance->GetPurchaseState().bonusMultiplier *
           SeasonalVariant::Instance->GetPickupMultiplier();
}

int LevelResult::GetBonus() const {
    // The stored value also covers a failed claim, as 0, so `TryClaim` is called once per result.
    if (!bonus_) bonus_ = ProfileRoot::Bonus().TryClaim().value_or(0);
    return *bonus_;
}

int LevelResult::GetDeduction(IncidentKind kind) const {
    // Multiplying before dividing keeps the rounding loss below one coin: one bump on a base of
    // 1250 gives 18750 / 100 = 187.
    return GetBase() * GetIncidentCount(kind) * kDeductionPercent.at(static_cast<std::size_t>(kind)) / 100;
}

int LevelResult::GetTotal() const {
    // Six traffic crashes take 120 percent of the base, so without the clamp the player could be
    // charged for finishing.
    if (!total_) total_ = std::max(0, GetBase() + GetBonus() - GetDeductions());
    return *total_;
}

void LevelResult::Claim() {
    if (std::exchange(claimed_, true)) return DebugFail("The level's money has been paid already");
    Wallet::Instance->AddPrimary(GetTotal());
    int score = GameManager::Instance->GetTotalScore();
    PlayerStats::Add(score, GetTotal());
    GameManager::Instance->SetTotalCounter(score);
}

}  // namespace game
