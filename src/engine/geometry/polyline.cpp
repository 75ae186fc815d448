/*
 * Holds an open path and tests points against the lines of its segments; as no segment closes the
 * path, the scan starts at 1 and looks back one point.
 */
#include "engine/geometry/polyline.hpp"

#include "engine/geometry/geometry_math.hpp"

namespace engine {

Polyline::Polyline(std::vector<Vector2> points) : PointList(std::move(points), kLeastPoints, "polyline") {}

PointLocation Polyline::Locate(Vector2 point, float tolerance) const {
    const auto& points = GetPoints();
    for (size_t i = 1; i < points.size(); ++i) {
        if (GeometryMath::Classify(points[i - 1], points[i], point, tolerance) == PointLocation::OnBoundary) {
            return PointLocation::OnBoundary;
        }
    }
    return PointLocation::Outside;
}

}  // namespace engine
