#pragma once

#include "game/entities/bodies/shape_body_component.hpp"

namespace game {

/// The sensor across the road at a traffic light, from the shape's first point to its last.
/// It stops the cars that head a quarter turn short of its angle.
class StopLineBodyComponent : public ShapeBodyComponent {
public:
    static StopLineBodyComponent& Add(Entity& entity, const LevelShape& shape);
    static void Remove(Entity& entity) { entity.Remove<StopLineBodyComponent>(); }

    /// Throws `std::runtime_error` for a line without length.
    StopLineBodyComponent(std::shared_ptr<PhysicsWorld> world, const LevelShape& shape);

    using ShapeBodyComponent::SetVertices;

    /// In metres.
    Vector2 GetMidpoint() const;
    float GetAngle() const;
};

}  // namespace game
