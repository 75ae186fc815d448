/*
 * Cleans an outline, keeps it whole if Box2D can take it as one polygon, cuts it into triangles
 * otherwise, and makes fixtures of the pieces. Cleaning comes before the fit test, so that a
 * needless point does not force a cut.
 */
#include "game/physics/convex_partition.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/geometry/geometry_math.hpp"
#include "engine/geometry/polygon.hpp"
#include "game/physics/physics_units.hpp"

namespace game::ConvexPartition {
namespace {

/// Metres. A corner this near to the line through its neighbours is no corner.
constexpr float kStraightTolerance = 0.001f;
/// Metres. Box2D welds points that are half this far apart.
constexpr float kThinnestPiece = b2_linearSlop;
/// Metres. Farther out, floats are too coarse for the two limits above.
constexpr float kFarthestPoint = 2000;

/// Drops repeated points, straight corners and spikes without width.
Piece Simplify(std::span<const Vector2> outline) {
    Piece points(outline.begin(), outline.end());
    // `kept` counts the corners accepted in a row, and the loop ends once a full round removes
    // nothing. A removal gives its neighbours new neighbours, so the count starts again. For
    // (0,0), (1,0), (2,0), (2,2), (0,2) the second point goes, and four accepted corners then end
    // the loop.
    for (size_t i = 0, kept = 0; std::ssize(points) >= Polygon::kLeastPoints && kept < points.size();) {
        i %= points.size();
        const Vector2 previous = points[(i + points.size() - 1) % points.size()];
        const Vector2 next = points[(i + 1) % points.size()];
        const bool isCorner = GeometryMath::Distance(previous, points[i]) >= kThinnestPiece &&
                              GeometryMath::DistanceToLine(previous, next, points[i]) >= kStraightTolerance;
        if (isCorner) {
            ++i;
            ++kept;
        } else {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            kept = 0;
        }
    }
    return points;
}

/// Whether Box2D takes the positively oriented points as they are: few, strictly convex, and not a sliver.
bool FitsOneFixture(const Piece& points) {
    const size_t count = points.size();
    if (count > b2_maxPolygonVertices) return false;
    for (size_t edge = 0; edge < count; ++edge) {
        const Vector2 from = points[edge];
        const Vector2 to = points[(edge + 1) % count];
        float thickness = 0;
        // Starts at 2 to skip the edge's own ends. Each other point must lie clearly on the inner
        // side, and the farthest of them gives the thickness seen from this edge.
        for (size_t offset = 2; offset < count; ++offset) {
            const Vector2 point = points[(edge + offset) % count];
            if (GeometryMath::Classify(from, to, point, kStraightTolerance) != PointLocation::Inside) {
                return false;
            }
            thickness = std::max(thickness, GeometryMath::DistanceToLine(from, to, point));
        }
        if (thickness < kThinnestPiece) return false;
    }
    return true;
}

}  // namespace

std::vector<Piece> Split(std::span<const Vector2> outline) {
    // A NaN fails both comparisons, so this also turns away points that are not finite.
    const auto isNear = [](Vector2 p) {
        return std::abs(p.x) < kFarthestPoint && std::abs(p.y) < kFarthestPoint;
    };
    if (!std::ranges::all_of(outline, isNear)) throw std::runtime_error("An outline is impossibly large");

    Piece points = Simplify(outline);
    if (std::ssize(points) < Polygon::kLeastPoints) return {};
    const Polygon polygon(std::move(points));
    if (FitsOneFixture(polygon.GetPoints())) return {polygon.GetPoints()};

    std::vector<Piece> pieces;
    for (const Triangle& triangle : polygon.Triangulate()) {
        Piece piece{triangle.a, triangle.b, triangle.c};
        // Even a clean outline can yield a sliver here. It is left out, so the pieces may cover
        // slightly less than the outline.
        if (FitsOneFixture(piece)) pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<b2Fixture*> Attach(b2Body& body, std::span<const Piece> pieces, float density) {
    std::vector<b2Fixture*> fixtures;
    for (const Piece& piece : pieces) {
        std::array<b2Vec2, b2_maxPolygonVertices> corners;
        // `at` throws for a piece with more corners than the array holds, which matters for pieces
        // that did not come from `Split`.
        for (size_t i = 0; i < piece.size(); ++i) corners.at(i) = ToB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(corners.data(), static_cast<int>(piece.size()));
        // Box2D clones the shape, so the local one may go. The body owns the fixture, and the
        // returned pointer is valid only as long as the fixture exists.
        fixtures.push_back(body.CreateFixture(&shape, density));
    }
    return fixtures;
}

}  // namespace game::ConvexPartition
