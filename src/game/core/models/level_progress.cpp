/*
 * Keeps one record for each level in a list without gaps, where level n sits at index n - 1, and
 * saves it to the user's store. Grades enter through AddRecord or AddRange, which let a better
 * grade replace the stored record, while Read replaces the whole list. Each of these raises
 * Changed once, when the list is complete.
 */
#include "game/core/models/level_progress.hpp"

#include <algorithm>

#include "base/log.hpp"

namespace game {
namespace {

constexpr const char* kCountKey = "levels.count";
// The two totals are written for the profile service and never read back.
constexpr const char* kCompletedKey = "levels.completed";
constexpr const char* kStarsKey = "levels.stars";

}  // namespace

void LevelProgress::AddRecord(const LevelRecord& record) {
    AddInternal(record);
    Changed.Raise();
}

void LevelProgress::AddRange(const std::vector<LevelRecord>& records) {
    for (const LevelRecord& record : records) AddInternal(record);
    Changed.Raise();
}

const LevelRecord* LevelProgress::GetRecord(int level) const {
    return level >= 1 && level <= GetHighestLevel() ? &records_[static_cast<std::size_t>(level - 1)]
                                                    : nullptr;
}

bool LevelProgress::IsCompleted(int level) const {
    const LevelRecord* record = GetRecord(level);
    return record && record->IsCompleted();
}

int LevelProgress::GetStarTotal() const {
    int stars = 0;
    for (const LevelRecord& record : records_) stars += record.GetDisplayGrade();
    return stars;
}

int LevelProgress::GetPerfectCount() const {
    return static_cast<int>(std::ranges::count_if(records_, &LevelRecord::IsPerfect));
}

int LevelProgress::GetCompletedCount() const {
    return static_cast<int>(std::ranges::count_if(records_, &LevelRecord::IsCompleted));
}

int LevelProgress::GetHighestCompleted() const {
    // Walks down from the top, so gaps below do not matter: with levels 1 and 3 completed out of 4
    // the answer is 3, and with none it is 0.
    int level = GetHighestLevel();
    while (level > 0 && !IsCompleted(level)) --level;
    return level;
}

void LevelProgress::Write(IKeyValueWriter& /*sharedWriter*/, IKeyValueWriter& userWriter) {
    userWriter.SetInt32(kCountKey, GetHighestLevel());
    userWriter.SetInt32(kCompletedKey, GetCompletedCount());
    userWriter.SetInt32(kStarsKey, GetStarTotal());
    for (const LevelRecord& record : records_) record.Write(userWriter);
}

void LevelProgress::Read(IKeyValueReader& reader) {
    int count = 0;
    reader.TryGetInt32(kCountKey, count, 0);
    records_.clear();
    // A stored count above kMaxLevel is cut to it, and zero or a negative one leaves the list
    // empty.
    for (int level = 1; level <= std::min(count, kMaxLevel); ++level)
        records_.emplace_back(level).Read(reader);
    Changed.Raise();
}

// With three levels in the list, a record for level 5 first adds blank records for 4 and 5, then
// replaces the blank 5 if its grade is higher. An equal grade keeps the stored record.
void LevelProgress::AddInternal(const LevelRecord& record) {
    const int level = record.GetLevel();
    if (level < 1 || level > kMaxLevel) {
        LogWarning("Level {} cannot have a grade", level);
        return;
    }
    while (GetHighestLevel() < level) records_.emplace_back(GetHighestLevel() + 1);
    LevelRecord& stored = records_[static_cast<std::size_t>(level - 1)];
    if (record.GetGrade() > stored.GetGrade()) stored = record;
}

}  // namespace game
