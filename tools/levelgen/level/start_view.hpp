#pragma once

#include <span>
#include <vector>

#include "game/entities/controls/controls_footprint.hpp"
#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// Where the camera comes to rest over a car that stands at `car`, `carLength` long, having last driven
/// forwards, or backwards when `backwards` is set.
Vec GetRestingAim(const Pose& car, double carLength, bool backwards = false);

/// The shapes of picture in which any of the boxes would lie under the on-screen controls while the camera
/// aims at `aim`, within `bounds`. `whole` looks at the boxes' insides as well as their outlines, for things
/// that the wheel could hide entirely.
std::vector<const game::ControlsFootprint*> FindAllCoveringControls(
    const Box& bounds, Vec aim, const std::vector<Box>& boxes, bool whole,
    std::span<const game::ControlsFootprint> footprints = game::kControlsFootprints);

/// The first shape of picture in which any of the boxes would lie under the on-screen controls when a level
/// of `bounds` starts with the car standing at `car`, `carLength` long; none if the boxes are clear in all of
/// them.
const game::ControlsFootprint* FindCoveringControls(
    const Box& bounds, const Pose& car, double carLength, const std::vector<Box>& boxes,
    std::span<const game::ControlsFootprint> footprints = game::kControlsFootprints);

}  // namespace levelgen
