/*
 * Builds lines with a unit normal from coefficients, from a normal or from two points, and answers
 * questions about them through signed distances.
 */
#include "engine/geometry/line_2d.hpp"

#include <cmath>

#include "engine/geometry/geometry_math.hpp"

namespace engine {

Line2D::Line2D(float xFactor, float yFactor, float constant) {
    const float length = std::sqrt(xFactor * xFactor + yFactor * yFactor);
    a = xFactor / length;
    b = yFactor / length;
    c = constant / length;
}

Line2D Line2D::FromNormal(Vector2 normal, Vector2 point) {
    return {normal.x, normal.y, -normal.x * point.x - normal.y * point.y};
}

Line2D Line2D::FromPoints(Vector2 p1, Vector2 p2) {
    return {p1.y - p2.y, p2.x - p1.x, Vector2::Cross(p1, p2)};
}

Vector2 Line2D::Intersect(const Line2D& other) const {
    const float determinant = b * other.a - a * other.b;
    // With unit normals the determinant is, up to its sign, the sine of the angle between the
    // lines. x = 2 and y = 3 give -1, and then (-2 / -1, -3 / -1) = (2, 3).
    if (std::abs(determinant) < kGeometryTolerance) return {kNoCrossing, kNoCrossing};
    return {(c * other.b - other.c * b) / determinant, (a * other.c - other.a * c) / determinant};
}

Vector2 Line2D::Intersect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    return FromPoints(p1, p2).Intersect(FromPoints(p3, p4));
}

PointLocation Line2D::Classify(Vector2 point, float tolerance) const {
    // Divided again because a caller may have changed the coefficients.
    return GeometryMath::ClassifyDistance((a * point.x + b * point.y + c) / std::sqrt(a * a + b * b),
                                          tolerance);
}

Line2D Line2D::Offset(float distance) const {
    Line2D moved = *this;
    // The signed distance of each point grows by this amount, so the zero line shifts back: y = 0
    // with normal (0, 1) and distance 2 becomes y = -2.
    moved.c += distance;
    return moved;
}

}  // namespace engine
