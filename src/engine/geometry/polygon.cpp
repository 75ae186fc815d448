#include "engine/geometry/polygon.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/geometry/ear_clipping.hpp"
#include "engine/geometry/geometry_math.hpp"

namespace engine {

Polygon::Polygon(std::vector<Vector2> points) : PointList(std::move(points), kLeastPoints, "polygon") {
    NormalizeWinding();
}

void Polygon::NormalizeWinding() {
    if (GeometryMath::SignedArea(GetPoints()) < 0) std::ranges::reverse(GetPoints());
}

bool Polygon::IsConvexVertex(int index) const {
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
        const float t = (point.*across - from.*across) / (to.*across - from.*across);
        if (Vector2::Lerp(from, to, t).*along < point.*along) odd = !odd;
    }
    return odd;
}

base::LazySequence<Polygon> Polygon::Split(int i, int j) const {
    using Part = std::optional<Polygon>;
    // Going round the outline never reaches an index beyond it.
    const bool diagonal =
        GetCount() > kLeastPoints && std::abs(i - j) != 1 && IsValidIndex(i) && IsValidIndex(j);
    if (!diagonal) return base::LazySequence<Polygon>([] { return [] { return Part(); }; });

    // Both sides are taken now, so the parts do not depend on this polygon living on.
    auto sides = std::make_shared<const std::array<std::vector<Vector2>, 2>>(
        std::array<std::vector<Vector2>, 2>{Side(i, j), Side(j, i)});
    return base::LazySequence<Polygon>([sides] {
        return [sides, next = std::size_t{0}]() mutable -> Part {
            if (next == sides->size()) return std::nullopt;
            return Polygon((*sides)[next++]);
        };
    });
}

std::vector<Vector2> Polygon::Side(int from, int to) const {
    std::vector<Vector2> points{GetPoints()[from]};
    for (int k = NextIndex(from); k != to; k = NextIndex(k)) points.push_back(GetPoints()[k]);
    points.push_back(GetPoints()[to]);
    return points;
}

std::vector<Triangle> Polygon::Triangulate() const {
    return EarClipping::Triangulate(Clone());
}

}  // namespace engine
