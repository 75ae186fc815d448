#pragma once

#include <span>
#include <vector>

#include "game/entities/controls/controls_footprint.hpp"
#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// The first shape of picture in which any of the boxes would lie under the on-screen controls when a level
/// of `bounds` starts with the car standing at `car`, `carLength` long; none if the boxes are clear in all of
/// them.
const game::ControlsFootprint* FindCoveringControls(
    const Box& bounds, const Pose& car, double carLength, const std::vector<Box>& boxes,
    std::span<const game::ControlsFootprint> footprints = game::kControlsFootprints);

}  // namespace levelgen
