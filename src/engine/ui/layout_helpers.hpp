#pragma once

#include <cmath>

#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine::LayoutHelpers {

/// Snaps a point to whole units, halves going to the even neighbour.
inline Vector2 RoundVector(float x, float y) {
    return {std::nearbyint(x), std::nearbyint(y)};
}

}  // namespace engine::LayoutHelpers
