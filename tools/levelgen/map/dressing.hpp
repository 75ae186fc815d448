#pragma once

// Finding room for props on a map's land.

#include <vector>

#include "levelgen/geometry/dice.hpp"
#include "levelgen/map/map.hpp"

namespace levelgen {

/// A placement of `prop` with the size, paint and heading that it leaves to chance.
PlacedProp Vary(const Prop& prop, const Pose& pose, Dice& dice);

/// Poses `spacing` apart around every contour, with the region on their right.
std::vector<Pose> PosesAround(const Region& region, double spacing);

/// The part of the land patch at `index` that nothing covers.
Region GetVisibleLand(const Map& map, std::size_t index);

/// Lines the ground's edge with props that face it, `offset` away, wherever there is room.
void AddBorder(Map& map, const Scatter& border, double offset, double spacing, Dice& dice);

/// The map's props together with the scattered ones.
std::vector<PlacedProp> ScatterProps(const Map& map);

}  // namespace levelgen
