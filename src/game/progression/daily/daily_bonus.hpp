#pragma once

#include <optional>

#include "base/date_time.hpp"
#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"

namespace game {

/// Names one level a day that pays a bonus, once. The bonus grows with every one collected.
class DailyBonus final : public IPersistable {
public:
    /// Earlier levels are too easy to be the bonus level or the subject of a goal.
    static constexpr int kMinimumLevel = 30;

    DailyBonus();

    bool IsClaimed() const { return claimed_; }
    int GetBonusLevel() const { return bonusLevel_; }
    /// The bonuses collected so far. A missed day does not reset it.
    int GetStreak() const { return streak_; }

    /// The coins that the bonus would pay now.
    int GetAmount() const;

    /// If the current level is the unclaimed bonus level, claims it and answers the coins, which the caller
    /// pays and saves.
    std::optional<int> TryClaim();

    /// Draws a new level if a new day has begun, and answers whether it did.
    bool Refresh();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    bool claimed_ = false;
    int bonusLevel_ = kMinimumLevel;
    int streak_ = 0;
    DateTime date_;
};

}  // namespace game
