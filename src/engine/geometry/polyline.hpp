#pragma once

#include <vector>

#include "engine/geometry/point_list.hpp"
#include "engine/geometry/point_location.hpp"

namespace engine {

/// An open path of at least two points, kept in the order given.
class Polyline : public PointList {
public:
    static constexpr int kLeastPoints = 2;

    explicit Polyline(std::vector<Vector2> points);
    static Polyline Create(std::vector<Vector2> points) { return Polyline(std::move(points)); }
    Polyline Clone() const { return Polyline(GetPoints()); }

    /// `OnBoundary` on the line through any segment, else `Outside`; never `Inside`.
    PointLocation Locate(Vector2 point, float tolerance = kGeometryTolerance) const;
};

}  // namespace engine
