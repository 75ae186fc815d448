/*
 * Builds a pie slice about the origin, moves it to its place on the body and attaches it as convex
 * pieces.
 */
#include "game/physics/shape_vertex_factory.hpp"

#include <algorithm>

#include "game/physics/convex_partition.hpp"
#include "game/physics/physics_units.hpp"

namespace game::ShapeVertexFactory {

std::vector<Vector2> CreateArc(float radians, int sides, float radius) {
    sides = std::max(sides, 1);
    const float step = radians / static_cast<float>(sides);
    std::vector<Vector2> points;
    // Counts down from the far angle: a quarter circle with 2 sides gives pi/2, pi/4 and 0.
    for (int n = sides; n >= 0; --n) points.push_back(DirectionOf(step * static_cast<float>(n)) * radius);
    return points;
}

std::vector<b2Fixture*> AttachSolidArc(float density, float radians, int sides, float radius,
                                       Vector2 position, float angle, b2Body& body) {
    std::vector<Vector2> outline = CreateArc(radians, sides, radius);
    outline.emplace_back(0, 0);
    // Turns the middle of the slice, at `radians` / 2, to pi/2 + `angle`. A quarter circle with
    // `angle` 0 turns by pi/4 and so spans pi/4 to 3pi/4.
    const b2Transform placement(ToB2(position), b2Rot((MathHelper::kPi - radians) / 2 + angle));
    for (Vector2& point : outline) point = FromB2(b2Mul(placement, ToB2(point)));
    return ConvexPartition::Attach(body, ConvexPartition::Split(outline), density);
}

}  // namespace game::ShapeVertexFactory
