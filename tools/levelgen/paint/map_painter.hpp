#pragma once

#include "levelgen/map/map.hpp"
#include "levelgen/paint/surface_tiles.hpp"

namespace levelgen {

/// The background picture of a map: everything that is the same in all its levels.
bake::Image PaintMap(const Map& map, const Scenery& scenery, SurfaceTiles& tiles);

}  // namespace levelgen
