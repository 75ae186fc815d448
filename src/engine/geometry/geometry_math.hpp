#pragma once

#include <span>

#include "engine/geometry/point_location.hpp"
#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

/// Side tests and distances of points. Every line here is the infinite line through its two points.
namespace engine::GeometryMath {

/// `Inside` is to the left of p1 → p2 with y up; equal points put everything `Outside`.
PointLocation Classify(Vector2 p1, Vector2 p2, Vector2 point, float tolerance = kGeometryTolerance);
PointLocation ClassifyDistance(float signedDistance, float tolerance);

float DistanceToLine(Vector2 p1, Vector2 p2, Vector2 point);
inline float Distance(Vector2 a, Vector2 b) {
    return Vector2::Distance(a, b);
}
inline float DistanceSquared(Vector2 a, Vector2 b) {
    return Vector2::DistanceSquared(a, b);
}

/// The shoelace area of a closed outline.
float SignedArea(std::span<const Vector2> outline);
/// The arithmetic mean; there must be at least one point.
Vector2 Mean(std::span<const Vector2> points);

}  // namespace engine::GeometryMath
