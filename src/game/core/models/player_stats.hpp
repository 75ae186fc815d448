#pragma once

#include <string>

#include "game/core/save/persistable.hpp"

namespace game {

/// The player's running counters. Raise them with PlayerStats::Add, which cannot overflow.
class PlayerStats final : public IPersistable {
public:
    PlayerStats();

    // The signed-in user's.
    double floatStat{};  ///< metres driven
    int stagesCompleted{};
    int runsStarted{};
    int playCount{};  ///< levels completed, repeats included
    int carsParked{};
    int trailersParked{};
    int trafficCrashes{};
    int impacts{};  ///< with parked cars
    int wallHits{};
    int redLightsRun{};
    int pickupsCollected{};
    int bonusTotal{};
    int deductionTotal{};
    int coinsSpent{};
    int itemsUsed{};
    int goalsCompleted{};
    int secondCurrencyEarned{};

    // The installation's.
    int runMenuReturns{};
    int racesWon{};
    int racesLost{};
    std::string lastText;  ///< the race history, one marker for each race

    /// Adds to a counter, stopping at the limits of an int.
    static void Add(int& counter, int amount = 1);

    /// How often the game has been started; at least 1.
    int GetSessionCount() const { return sessionCount_ == 0 ? 1 : sessionCount_; }
    void SetSessionCount(int count) { sessionCount_ = count; }
    /// Counts this start of the game: the first makes the count 1.
    void CountSession() { Add(sessionCount_); }

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    int sessionCount_{};
};

}  // namespace game
