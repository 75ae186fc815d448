#pragma once

#include <string>
#include <vector>

#include "base/json.hpp"
#include "levelgen/level/trail.hpp"
#include "levelgen/paint/sprite_book.hpp"

namespace levelgen {

// Relative to the content root.
std::string GetLevelPath(int number);
std::string GetBackgroundPath(const Map& map);

/// The polygons that keep a car on the map's free ground, in the map's coordinates.
std::vector<Points> GetMapSolids(const Map& map);

/// The level file, whose origin is the middle of the map. The decorations it places are noted in `sprites`.
base::Json WriteLevel(const Layout& layout, const Trail& trail, const std::vector<Points>& mapSolids,
                      const Scenery& scenery, SpriteBook& sprites);

/// The goals' level index over the career's levels, which must be in order.
base::Json WriteGoalIndex(const std::vector<const Layout*>& career);

}  // namespace levelgen
