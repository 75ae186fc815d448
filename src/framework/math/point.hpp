#pragma once

#include "framework/math/vector2.hpp"

namespace framework {

/// A position or size in whole pixels.
struct Point {
    int x = 0;
    int y = 0;

    constexpr Vector2 ToVector2() const { return {x, y}; }
    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

}  // namespace framework
