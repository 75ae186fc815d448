#pragma once

#include <vector>

#include "base/event.hpp"
#include "game/core/models/level_record.hpp"

namespace game {

/// The best grade of every level, from 1 to the highest one held, without gaps.
class LevelProgress final : public IPersistable {
public:
    /// Far above any real level: it only bounds what a damaged save can ask for.
    static constexpr int kMaxLevel = 2000;

    /// Raised after a load, AddRecord and AddRange.
    Event<> Changed;

    /// Keeps the better of the stored and the given grade.
    void AddRecord(const LevelRecord& record);
    void AddRange(const std::vector<LevelRecord>& records);
    /// Raises no event.
    void Clear() { records_.clear(); }

    /// Null when there is none. Valid until the next change.
    const LevelRecord* GetRecord(int level) const;
    /// In level order.
    const std::vector<LevelRecord>& GetRecords() const { return records_; }
    bool IsCompleted(int level) const;

    int GetStarTotal() const;
    int GetPerfectCount() const;
    int GetCompletedCount() const;
    int GetHighestCompleted() const;
    int GetHighestLevel() const { return static_cast<int>(records_.size()); }

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    void AddInternal(const LevelRecord& record);

    std::vector<LevelRecord> records_;  // level n at index n - 1
};

}  // namespace game
