#pragma once

#include <vector>

#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// Whether any of the boxes would lie under the steering wheel or the pedals when a level starts with the car
/// standing at `car`, `carLength` long, in a level of `bounds`. This is the game in its default window of
/// 1280 by 720, whose view of the level is 1024 by 576.
bool IsUnderControls(const Box& bounds, const Pose& car, double carLength, const std::vector<Box>& boxes);

}  // namespace levelgen
