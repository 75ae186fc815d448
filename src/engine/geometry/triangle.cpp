/*
 * Keeps a triangle's corners in one turning direction, so that `Contains` can classify a point
 * against the three sides in the same sense.
 */
#include "engine/geometry/triangle.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/geometry/geometry_math.hpp"

namespace engine {

Triangle::Triangle(Vector2 first, Vector2 second, Vector2 third) : a(first), b(second), c(third) {
    OrderCorners();
}

void Triangle::OrderCorners() {
    // Swapping two corners flips the sign of the cross product, so `a` may end up holding the
    // third argument; corners on one line give 0 and stay put.
    if (Vector2::Cross(b - a, c - a) < 0) std::swap(a, c);
}

// The absolute value makes the result independent of corner order.
float Triangle::GetArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::abs(Vector2::Cross(a - b, c - b)) / 2;
}

PointLocation Triangle::Contains(Vector2 point, float tolerance) const {
    const std::array sides{GeometryMath::Classify(a, b, point, tolerance),
                           GeometryMath::Classify(b, c, point, tolerance),
                           GeometryMath::Classify(c, a, point, tolerance)};
    if (std::ranges::count(sides, PointLocation::OnBoundary) > 0) return PointLocation::OnBoundary;
    return std::ranges::count(sides, PointLocation::Outside) > 0 ? PointLocation::Outside
                                                                 : PointLocation::Inside;
}

PointLocation Triangle::Contains(Vector2 a, Vector2 b, Vector2 c, Vector2 point, float tolerance) {
    // Going through the constructor lets callers pass the corners in either direction.
    return Triangle(a, b, c).Contains(point, tolerance);
}

}  // namespace engine
