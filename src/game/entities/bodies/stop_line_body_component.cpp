/*
 * Builds the body of a stop line: convex pieces where the shape has some area, otherwise a single
 * edge between its ends. The midpoint and the angle come from the first and last points of the
 * stored shape, so replacing the vertices changes neither.
 */
#include "game/entities/bodies/stop_line_body_component.hpp"

#include <stdexcept>

#include <box2d/b2_edge_shape.h>

#include "game/physics/collision_filter.hpp"
#include "game/physics/convex_partition.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

/// Display units by which the inner points move aside, which gives a straight line some area.
constexpr Vector2 kInnerPointShift{5, 5};

LevelShape WithInnerPointsShifted(LevelShape shape) {
    // The ends stay put, so the line keeps its midpoint and angle. Of (0, 0), (50, 0), (100, 0)
    // only the middle point moves, to (55, 5); a shape of two points has no inner point and is
    // left alone.
    for (size_t i = 1; i + 1 < shape.points.size(); ++i) shape.points[i] += kInnerPointShift;
    return shape;
}

}  // namespace

StopLineBodyComponent& StopLineBodyComponent::Add(Entity& entity, const LevelShape& shape) {
    return AddTo<StopLineBodyComponent>(entity, PhysicsWorldComponent::Instance->GetWorld(), shape);
}

StopLineBodyComponent::StopLineBodyComponent(std::shared_ptr<PhysicsWorld> world, const LevelShape& shape)
    : ShapeBodyComponent(std::move(world), WithInnerPointsShifted(shape)) {
    // No pieces means no area, as with a line of two points.
    if (ConvexPartition::Attach(GetBody(), ConvexPartition::Split(GetVertices()), 0).empty()) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(GetVertices().front()), ToB2(GetVertices().back()));
        // Ends closer than Box2D's own length tolerance count as one point.
        if (b2Distance(edge.m_vertex1, edge.m_vertex2) < b2_linearSlop) {
            throw std::runtime_error("The stop line has no length");
        }
        GetBody().CreateFixture(&edge, 0);
    }
    collision::kStopLine.ApplyTo(GetBody());
}

Vector2 StopLineBodyComponent::GetMidpoint() const {
    return ToMetres(GetShape().points.front() + GetShape().points.back()) / 2;
}

float StopLineBodyComponent::GetAngle() const {
    // The direction runs from first to last, so listing the points the other way round turns the
    // angle by half a turn.
    return AngleOf(GetShape().points.back() - GetShape().points.front());
}

}  // namespace game
