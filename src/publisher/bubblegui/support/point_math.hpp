#pragma once

#include <cmath>

#include "publisher/bubblegui/geometry.hpp"

// Small vector arithmetic on scene points that the bubbles' motion needs.
namespace bubblegui {

constexpr Point2f Negated(Point2f point) {
    return {-point.x, -point.y};
}
constexpr float Dot(Point2f a, Point2f b) {
    return a.x * b.x + a.y * b.y;
}
inline float Distance(Point2f a, Point2f b) {
    return (a - b).Length();
}
/// The zero vector stays zero.
inline Point2f Normalized(Point2f point) {
    const float length = point.Length();
    return length > 0 ? Point2f{point.x / length, point.y / length} : Point2f{};
}
/// The y component turned over, for touches (y downwards) against the scene (y upwards).
constexpr Point2f FlippedY(Point2f point, bool flip) {
    return flip ? Point2f{point.x, -point.y} : point;
}

}  // namespace bubblegui
