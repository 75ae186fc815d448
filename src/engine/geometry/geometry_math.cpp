/*
 * Measures where points lie against a line and sums up outlines and point lists. The side tests
 * and the plain distance share one signed distance, positive to the left of p1 → p2 with y up.
 * Turning such a distance into a location is a step of its own, which Line2D also uses.
 */
#include "engine/geometry/geometry_math.hpp"

#include <cmath>

namespace engine::GeometryMath {
namespace {

// Measured from p1 and in double: about the origin, float rounding at level-sized coordinates would be
// larger than the tolerance.
float SignedDistance(Vector2 p1, Vector2 p2, Vector2 point) {
    const double dx = double{p2.x} - p1.x;
    const double dy = double{p2.y} - p1.y;
    const double cross = dx * (double{point.y} - p1.y) - dy * (double{point.x} - p1.x);
    return static_cast<float>(cross / std::sqrt(dx * dx + dy * dy));
}

}  // namespace

PointLocation Classify(Vector2 p1, Vector2 p2, Vector2 point, float tolerance) {
    return ClassifyDistance(SignedDistance(p1, p2, point), tolerance);
}

PointLocation ClassifyDistance(float signedDistance, float tolerance) {
    // Equal line points give 0 / 0; that NaN fails both comparisons and so ends as `Outside`.
    if (std::abs(signedDistance) < tolerance) return PointLocation::OnBoundary;
    return signedDistance > 0 ? PointLocation::Inside : PointLocation::Outside;
}

float DistanceToLine(Vector2 p1, Vector2 p2, Vector2 point) {
    return std::abs(SignedDistance(p1, p2, point));
}

// Sums a fan of triangles about the first point: (0,0), (2,0), (0,2) gives 4 / 2 = 2. Fewer than
// three points give 0.
float SignedArea(std::span<const Vector2> outline) {
    float doubled = 0;
    for (size_t i = 2; i < outline.size(); ++i) {
        doubled += Vector2::Cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
    }
    return doubled / 2;
}

Vector2 Mean(std::span<const Vector2> points) {
    Vector2 sum(0);
    for (const Vector2& point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

}  // namespace engine::GeometryMath
