/*
 * Places a static body at the mean of a shape's points and keeps the points relative to it, for
 * derived classes to build fixtures from.
 */
#include "game/entities/bodies/shape_body_component.hpp"

#include <stdexcept>

#include "engine/geometry/geometry_math.hpp"

namespace game {

ShapeBodyComponent::ShapeBodyComponent(std::shared_ptr<PhysicsWorld> world, LevelShape shape)
    : PhysicsObject(Key, std::move(world), b2_staticBody), shape_(std::move(shape)) {
    if (shape_.points.size() < 2) throw std::runtime_error("The shape has too few points");
    const Vector2 centroid = GeometryMath::Mean(shape_.points);
    // Points at x = 0 and x = 100 have their mean at 50 and become -50 and 50, before the
    // conversion to metres.
    for (const Vector2& point : shape_.points) vertices_.push_back(ToMetres(point - centroid));
    MoveBody(ToMetres(centroid), 0);
}

}  // namespace game
