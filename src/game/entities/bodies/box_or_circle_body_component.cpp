/*
 * Builds a static body at a level object's place and gives it one fixture, a disc or a square,
 * centred on that place. The record and the size come in display units and are converted to metres
 * before Box2D sees them.
 */
#include "game/entities/bodies/box_or_circle_body_component.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "game/entities/bodies/polygon_body_component.hpp"
#include "game/physics/collision_filter.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {

BoxOrCircleBodyComponent& BoxOrCircleBodyComponent::Add(Entity& entity, const LevelObjectRecord& record,
                                                        float size, bool circle) {
    return AddTo<BoxOrCircleBodyComponent, PolygonBodyComponent>(
        entity, PhysicsWorldComponent::Instance->GetWorld(), record, size, circle);
}

BoxOrCircleBodyComponent::BoxOrCircleBodyComponent(std::shared_ptr<PhysicsWorld> world,
                                                   const LevelObjectRecord& record, float size, bool circle)
    : PhysicsObject(Key, std::move(world), b2_staticBody) {
    MoveBody(ToMetres({record.x, record.y}), 0);
    // Box2D takes a radius for a circle and half extents for a box, so one value serves both: a
    // size of 40 gives 20 units each way.
    const float half = ToMetres(size / 2);
    if (circle) {
        b2CircleShape disc;
        disc.m_radius = half;
        GetBody().CreateFixture(&disc, 1);
    } else {
        b2PolygonShape box;
        box.SetAsBox(half, half);
        GetBody().CreateFixture(&box, 0);
    }
    // Box2D keeps collision filters on fixtures, so the fixture has to exist by now.
    collision::kPickup.ApplyTo(GetBody());
}

}  // namespace game
