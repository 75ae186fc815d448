#pragma once

#include <string>
#include <vector>

#include "game/prelude.hpp"

namespace game {

struct RankRecord {
    RankRecord(int number, std::string name, int threshold, int imageNumber);

    int number;
    std::string name;  ///< a translation key
    int threshold;     ///< the perfect levels from which it is held
    int imageNumber;   ///< the number that is reported and shown
    std::string imageName;
};

/// The player's rank, which follows the number of perfect levels. Its records stay where they are.
class RankTable {
public:
    RankTable();

    Event<> RankChanged;

    /// Starts to follow the level progress.
    void Subscribe();
    /// Answers whether the rank changed.
    bool UpdateRank();

    const std::vector<RankRecord>& GetRanks() const { return ranks_; }
    const RankRecord& GetCurrent() const { return *current_; }
    /// One of this table's own records.
    void SetCurrent(const RankRecord& rank) { current_ = &rank; }
    /// The first rank for a number that none has.
    const RankRecord& GetRank(int number) const;

    /// 0 at the top.
    int GetPointsToNextRank() const;
    /// The top rank's own threshold at the top.
    int GetNextThreshold() const;
    int GetTopThreshold() const { return ranks_.back().threshold; }

private:
    void OnProgressChanged();
    bool IsAtTop() const { return current_ == &ranks_.back(); }

    std::vector<RankRecord> ranks_;
    const RankRecord* current_;
    Lifetime lifetime_;
};

}  // namespace game
