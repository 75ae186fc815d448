#pragma once

#include <memory>
#include <vector>

#include "base/lazy_sequence.hpp"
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

    /// The two polygons on either side of the diagonal from vertex `i` to vertex `j`, each built when it
    /// is read, from the outline as it is when the walk begins; none for a triangle, neighbouring or
    /// negative indices. An index beyond the outline throws `InvalidGeometryException` when the walk
    /// begins. The first and the last vertex count as a diagonal, so the second part of that split has two
    /// points and throws when it is read. The polygon must outlive the walks; a split of a temporary keeps
    /// its own copy.
    base::LazySequence<Polygon> Split(int i, int j) const&;
    base::LazySequence<Polygon> Split(int i, int j) const&&;

    /// Cuts a simple polygon into triangles, some of which may have no area. An outline that crosses
    /// itself gives an incomplete or overlapping cover. The triangles come from the outline as it is when
    /// the walk begins, and each walk starts again from it; the polygon must outlive the walks, and a
    /// temporary's triangulation keeps its own copy.
    base::LazySequence<Triangle> Triangulate() const&;
    base::LazySequence<Triangle> Triangulate() const&&;

private:
    void NormalizeWinding();
    bool HasOddCrossings(Vector2 point, float Vector2::*along, float Vector2::*across) const;
    static base::LazySequence<Triangle> TriangulateOf(std::shared_ptr<const Polygon> source);
    static base::LazySequence<Polygon> SplitOf(std::shared_ptr<const Polygon> source, int i, int j);
    /// The points of both parts, or none.
    std::vector<std::vector<Vector2>> SplitSides(int i, int j) const;
    /// The vertex `from`, those after it up to `to`, and `to`.
    std::vector<Vector2> Side(int from, int to) const;
};

}  // namespace engine
