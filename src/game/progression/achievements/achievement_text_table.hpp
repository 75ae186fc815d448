#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/progression/achievements/achievement_definition.hpp"

namespace game {

/// An achievement's identifiers, one column for each game service.
template <std::size_t ColumnCount>
struct AchievementTextRow {
    std::string id;
    std::array<std::string, ColumnCount> columns;
};

using TextRowA = AchievementTextRow<5>;
using TextRowB = AchievementTextRow<3>;

/// The fixed list of achievements and their identifiers elsewhere. Only the first column of `RowsA`, which is
/// this build's game service, is filled in.
class AchievementTextTable {
public:
    /// All 34, without texts and not completed.
    static std::vector<AchievementDefinition> CreateDefinitions();

    static std::vector<TextRowA> RowsA();
    /// Without the album's achievements.
    static std::vector<TextRowB> RowsB();

    /// Achievement id to the identifier at the game service.
    static std::map<std::string, std::string> GetPlatformIds();
};

}  // namespace game
