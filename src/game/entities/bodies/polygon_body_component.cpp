/*
 * Covers a level shape of any outline with convex fixtures, because Box2D polygons must be convex,
 * and then sets it up as a wall or an area by the shape's type. The base class has already placed
 * the body and worked out the vertices around it. Point queries go through the same fixtures.
 */
#include "game/entities/bodies/polygon_body_component.hpp"

#include <stdexcept>

#include <box2d/b2_fixture.h>

#include "game/core/level/level_format.hpp"
#include "game/entities/bodies/box_or_circle_body_component.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/convex_partition.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

constexpr float kDensity = 1;
constexpr float kFriction = 1;

}  // namespace

PolygonBodyComponent& PolygonBodyComponent::Add(Entity& entity, const LevelShape& shape) {
    return AddTo<PolygonBodyComponent, BoxOrCircleBodyComponent>(
        entity, PhysicsWorldComponent::Instance->GetWorld(), shape);
}

PolygonBodyComponent::PolygonBodyComponent(std::shared_ptr<PhysicsWorld> world, const LevelShape& shape)
    : ShapeBodyComponent(std::move(world), shape) {
    const auto pieces = ConvexPartition::Split(GetVertices());
    if (pieces.empty()) throw std::runtime_error("The shape has no area");
    // The vertices are in body coordinates, so the pieces fit the body wherever it stands.
    for (b2Fixture* fixture : ConvexPartition::Attach(GetBody(), pieces, kDensity)) {
        fixture->SetFriction(kFriction);
    }

    if (shape.type == level_format::kShapeSolid) {
        collision::kSolid.ApplyTo(GetBody());
    } else if (shape.type == level_format::kShapeArea) {
        collision::kArea.ApplyTo(GetBody());
        SetEnabled(false);
    }
}

bool PolygonBodyComponent::Contains(Vector2 point) const {
    // The polygon is the union of its pieces, so a hit in one is enough. `TestPoint` takes world
    // coordinates and applies the body's transform itself.
    for (const b2Fixture* fixture = GetBody().GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(ToB2(point))) return true;
    }
    return false;
}

}  // namespace game
