/*
 * Gives an outline a counter-clockwise order, with y up, at construction, tests it for convexity
 * and containment, and cuts it into parts. Cutting is lazy: `Split` and `Triangulate` return a
 * sequence, and the work is done at the first read of a walk. On a named polygon the sequence only
 * points back at it; on a temporary it shares ownership of a copy.
 */
#include "engine/geometry/polygon.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/geometry/ear_clipping.hpp"
#include "engine/geometry/geometry_math.hpp"

namespace engine {

Polygon::Polygon(std::vector<Vector2> points) : PointList(std::move(points), kLeastPoints, "polygon") {
    NormalizeWinding();
}

// The convexity test and the ear clipping rely on this orientation. An outline of zero area stays
// as given.
void Polygon::NormalizeWinding() {
    if (GeometryMath::SignedArea(GetPoints()) < 0) std::ranges::reverse(GetPoints());
}

bool Polygon::IsConvexVertex(int index) const {
    // On a counter-clockwise outline a convex corner lies to the right of the line from its
    // previous to its next vertex. In the square (0,0), (1,0), (1,1), (0,1), vertex 1 is right of
    // (0,0) → (1,1), hence `Outside`.
    const Vector2 corner = GetPoint(index);
    return GeometryMath::Classify(GetPoint(PreviousIndex(index)), GetPoint(NextIndex(index)), corner) !=
           PointLocation::Inside;
}

bool Polygon::IsConvex() const {
    for (int i = 0; i < GetCount(); ++i) {
        if (!IsConvexVertex(i)) return false;
    }
    return true;
}

PointLocation Polygon::Locate(Vector2 point, float tolerance) const {
    const auto& points = GetPoints();
    for (int i = 0; i < GetCount(); ++i) {
        if (GeometryMath::Classify(points[i], points[NextIndex(i)], point, tolerance) ==
            PointLocation::OnBoundary) {
            return PointLocation::OnBoundary;
        }
    }
    // Casts one ray towards lower x and one towards lower y; both must cross the outline an odd
    // number of times.
    const bool enclosed =
        HasOddCrossings(point, &Vector2::x, &Vector2::y) && HasOddCrossings(point, &Vector2::y, &Vector2::x);
    return enclosed ? PointLocation::Inside : PointLocation::Outside;
}

bool Polygon::HasOddCrossings(Vector2 point, float Vector2::*along, float Vector2::*across) const {
    bool odd = false;
    for (int i = 0; i < GetCount(); ++i) {
        const Vector2 from = GetPoints()[i];
        const Vector2 to = GetPoints()[NextIndex(i)];
        // Half open, so that a ray through a vertex counts only one of the two edges that meet there.
        if ((from.*across <= point.*across) == (to.*across <= point.*across)) continue;
        // Edges level with the ray were skipped above, so the two ends differ here and the divisor
        // is not zero.
        const float t = (point.*across - from.*across) / (to.*across - from.*across);
        if (Vector2::Lerp(from, to, t).*along < point.*along) odd = !odd;
    }
    return odd;
}

base::LazySequence<Polygon> Polygon::Split(int i, int j) const& {
    // Not owned: the caller keeps the polygon, and a walk sees its points as they are then.
    return SplitOf(std::shared_ptr<const Polygon>(std::shared_ptr<const Polygon>(), this), i, j);
}

base::LazySequence<Polygon> Polygon::Split(int i, int j) const&& {
    return SplitOf(std::make_shared<const Polygon>(*this), i, j);
}

base::LazySequence<Polygon> Polygon::SplitOf(std::shared_ptr<const Polygon> source, int i, int j) {
    // The outer function makes a reader with its own position and parts. Both hold `source`, which
    // keeps a temporary's copy alive.
    return base::LazySequence<Polygon>([source = std::move(source), i, j] {
        return [source, i, j, sides = std::vector<std::vector<Vector2>>(), next = std::size_t{0},
                started = false]() mutable -> std::optional<Polygon> {
            if (!std::exchange(started, true)) sides = source->SplitSides(i, j);
            if (next == sides.size()) return std::nullopt;
            return Polygon(std::move(sides[next++]));
        };
    });
}

std::vector<std::vector<Vector2>> Polygon::SplitSides(int i, int j) const {
    // Tested before the range checks, so an index beyond a triangle gives no parts instead of an
    // exception.
    if (GetCount() == kLeastPoints || std::abs(i - j) == 1 || i < 0 || j < 0) return {};
    // Going round the outline would never come to an index beyond it.
    CheckIndex(i);
    CheckIndex(j);
    // Both parts contain both ends of the diagonal: in a hexagon, 1 and 4 give 1, 2, 3, 4 and 4,
    // 5, 0, 1.
    return {Side(i, j), Side(j, i)};
}

std::vector<Vector2> Polygon::Side(int from, int to) const {
    std::vector<Vector2> points{GetPoints()[from]};
    for (int k = NextIndex(from); k != to; k = NextIndex(k)) points.push_back(GetPoints()[k]);
    points.push_back(GetPoints()[to]);
    return points;
}

base::LazySequence<Triangle> Polygon::Triangulate() const& {
    return TriangulateOf(std::shared_ptr<const Polygon>(std::shared_ptr<const Polygon>(), this));
}

base::LazySequence<Triangle> Polygon::Triangulate() const&& {
    return TriangulateOf(std::make_shared<const Polygon>(*this));
}

base::LazySequence<Triangle> Polygon::TriangulateOf(std::shared_ptr<const Polygon> source) {
    // `Clone` runs the constructor, which restores the winding the clipping expects if later edits
    // have reversed it.
    return base::LazySequence<Triangle>([source = std::move(source)] {
        return [source, triangles = std::vector<Triangle>(), next = std::size_t{0},
                started = false]() mutable -> std::optional<Triangle> {
            // The work copy is taken when the walk begins.
            if (!std::exchange(started, true)) triangles = EarClipping::Triangulate(source->Clone());
            if (next == triangles.size()) return std::nullopt;
            return triangles[next++];
        };
    });
}

}  // namespace engine
