#pragma once

#include "game/entities/bodies/shape_body_component.hpp"

namespace game {

/// A wall, which cars hit, or an area, which collides with nothing and is only asked what lies in it.
/// An area starts disabled.
class PolygonBodyComponent : public ShapeBodyComponent {
public:
    /// Replaces a pickup's body too.
    static PolygonBodyComponent& Add(Entity& entity, const LevelShape& shape);
    static void Remove(Entity& entity) { entity.Remove<PolygonBodyComponent>(); }

    /// Throws `std::runtime_error` for a shape without area.
    PolygonBodyComponent(std::shared_ptr<PhysicsWorld> world, const LevelShape& shape);

    /// Whether the point, in metres, lies in the polygon. Also answers while the body is disabled.
    bool Contains(Vector2 point) const;
};

}  // namespace game
