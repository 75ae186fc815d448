/*
 * Plain float triple with value arithmetic: each operator returns a new vector and leaves its
 * operands alone, and Lerp is built from those operators.
 */
#pragma once

#include <cmath>

#include "framework/math/vector2.hpp"

namespace framework {

/// Three floats: a vertex position, an acceleration or an animated triple.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float newX, float newY, float newZ) : x(newX), y(newY), z(newZ) {}
    constexpr Vector3(Vector2 xy, float newZ) : x(xy.x), y(xy.y), z(newZ) {}
    // Explicit, so a bare float never turns into a vector silently.
    constexpr explicit Vector3(float all) : x(all), y(all), z(all) {}

    static const Vector3 Zero, One;

    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, float amount) {
        // The amount is not clamped: from 2 to 6, an amount of 0.25 gives 3, and 1.5 overshoots to
        // 8.
        return from + (to - from) * amount;
    }

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
};

// Defined outside the struct because a constexpr member of the struct's own type needs the
// complete type.
inline constexpr Vector3 Vector3::Zero{0, 0, 0};
inline constexpr Vector3 Vector3::One{1, 1, 1};

}  // namespace framework
