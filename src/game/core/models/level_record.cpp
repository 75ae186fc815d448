/*
 * Turns one level's grade into a save entry and back, forcing each grade it constructs or reads
 * into 0 to 6.
 */
#include "game/core/models/level_record.hpp"

#include <algorithm>

#include "game/core/level/night_levels.hpp"

namespace game {
namespace {

std::string GradeKey(int level) {
    return "level." + std::to_string(level);
}

int ValidGrade(int grade) {
    return std::clamp(grade, 0, LevelRecord::kPerfectGrade);
}

}  // namespace

// The perfect flag overrides the grade: grade 3 with perfect set is stored as 6.
LevelRecord::LevelRecord(int level, int grade, bool perfect)
    : level_(level), grade_(perfect ? kPerfectGrade : ValidGrade(grade)) {}

bool LevelRecord::IsListed() const {
    return std::ranges::find(kNightLevels, level_) != kNightLevels.end();
}

void LevelRecord::Write(IKeyValueWriter& writer) const {
    writer.SetInt32(GradeKey(level_), grade_);
}

void LevelRecord::Read(IKeyValueReader& reader) {
    reader.TryGetInt32(GradeKey(level_), grade_, 0);
    grade_ = ValidGrade(grade_);
}

}  // namespace game
