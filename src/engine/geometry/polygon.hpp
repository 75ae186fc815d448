#pragma once

#include <vector>

#include "engine/geometry/point_list.hpp"
#include "engine/geometry/point_location.hpp"
#include "engine/geometry/triangle.hpp"

namespace engine {

/// A closed outline of at least three points. Construction reverses the points when their signed area is
/// negative; later edits do not restore that orientation.
class Polygon : public PointList {
public:
    static constexpr int kLeastPoints = 3;

    explicit Polygon(std::vector<Vector2> points);
    static Polygon Create(std::vector<Vector2> points) { return Polygon(std::move(points)); }
    Polygon Clone() const { return Polygon(GetPoints()); }

    int PreviousIndex(int index) const { return (index + GetCount() - 1) % GetCount(); }
    int NextIndex(int index) const { return (index + 1) % GetCount(); }

    /// A straight corner counts as convex.
    bool IsConvexVertex(int index) const;
    bool IsConvex() const;

    /// `OnBoundary` also for a point far out on the line through an edge.
    PointLocation Locate(Vector2 point, float tolerance = kGeometryTolerance) const;

    /// The two polygons on either side of the diagonal from vertex `i` to vertex `j`; none when the
    /// indices name no diagonal.
    std::vector<Polygon> Split(int i, int j) const;

    /// Cuts a simple polygon into triangles, some of which may have no area. An outline that crosses
    /// itself gives an incomplete or overlapping cover.
    std::vector<Triangle> Triangulate() const;

private:
    void NormalizeWinding();
    bool HasOddCrossings(Vector2 point, float Vector2::*along, float Vector2::*across) const;
    Polygon Stretch(int from, int to) const;
};

}  // namespace engine
