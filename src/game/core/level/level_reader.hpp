#pragma once

#include "base/json.hpp"
#include "game/core/level/level_data.hpp"

namespace game {

/// Turns the JSON of a level file into level data.
class LevelReader {
public:
    /// Appends to the lists of `data`. A missing or wrong member throws an error that names it.
    static void Read(const Json& level, LevelData& data);
};

}  // namespace game
