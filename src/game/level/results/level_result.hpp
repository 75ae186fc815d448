#pragma once

#include <optional>

#include "game/level/run/incident_counter.hpp"

namespace game {

class LevelPlayState;

/// The grade and the money of a finished run of the loaded level, in coins.
///
/// It copies the counts of the run, so it may outlive it; the season's share of the coins is read at each
/// call. The first call of `GetBonus` or `GetTotal` claims the daily bonus if this is the day's level.
class LevelResult {
public:
    /// What one coin of the level is worth before multipliers.
    static constexpr int PickupValue = 500;

    /// 3 to 5 stars, from the lives alone.
    static int GradeFromCount(const LevelPlayState& playState, int lives);
    static bool IsPerfect(const LevelPlayState& playState, int lives);

    LevelResult(const LevelPlayState& playState, const IncidentCounter& incidents, int grade, bool perfect);

    int GetGrade() const { return grade_; }
    void SetGrade(int grade) { grade_ = grade; }
    bool IsPerfect() const { return perfect_; }
    void SetPerfect(bool perfect) { perfect_ = perfect; }

    int GetPickupsCollected() const { return pickupsCollected_; }
    int GetPickupsTotal() const { return pickupsTotal_; }
    int GetIncidentCount(IncidentKind kind) const { return incidents_.at(static_cast<std::size_t>(kind)); }

    int GetLevelValue() const { return levelValue_; }
    int GetPickupBonus() const;
    int GetBase() const { return levelValue_ + GetPickupBonus(); }
    int GetBonus() const;
    int GetDeduction(IncidentKind kind) const;
    int GetDeduction1() const { return GetDeduction(IncidentKind::RedLight); }
    int GetDeduction2() const { return GetDeduction(IncidentKind::Bump); }
    int GetDeduction3() const { return GetDeduction(IncidentKind::TrafficCrash); }
    int GetDeductions() const { return GetDeduction1() + GetDeduction2() + GetDeduction3(); }
    /// Never below 0. Worked out at the first call.
    int GetTotal() const;

    /// Pays the total, once.
    void Claim();

private:
    int grade_;
    bool perfect_;
    int pickupsCollected_;
    int pickupsTotal_;
    std::array<int, 3> incidents_;
    int levelValue_ = 0;
    mutable std::optional<int> bonus_;
    mutable std::optional<int> total_;
    bool claimed_ = false;
};

}  // namespace game
