/*
 * Converts between display units and metres, angles and directions, and the game's and Box2D's
 * vectors.
 */
#pragma once

#include <cmath>

#include <box2d/b2_math.h>

#include "framework/math/math_helper.hpp"
#include "framework/math/vector2.hpp"
#include "game/prelude.hpp"

// Levels and drawing use display units and degrees; the physics world uses metres and radians.

namespace game {

inline constexpr float kDisplayUnitsPerMetre = 20;
// The inverse of the constant above; change both together, or 20 units would no longer become 1
// metre and 20 units again.
inline constexpr float kMetresPerDisplayUnit = 0.05f;

constexpr float ToMetres(float displayUnits) {
    return displayUnits * kMetresPerDisplayUnit;
}
inline Vector2 ToMetres(Vector2 displayUnits) {
    return displayUnits * kMetresPerDisplayUnit;
}
inline Vector2 ToDisplayUnits(Vector2 metres) {
    return metres * kDisplayUnitsPerMetre;
}

inline Vector2 DirectionOf(float radians) {
    return {std::cos(radians), std::sin(radians)};
}
// Lies between -pi and pi; the vector (0, 0) gives 0.
inline float AngleOf(Vector2 direction) {
    return std::atan2(direction.y, direction.x);
}

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace game
