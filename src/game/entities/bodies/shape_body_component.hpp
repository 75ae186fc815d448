#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/core/level/level_records.hpp"
#include "game/physics/physics_object.hpp"

namespace game {

/// A static body made from a shape of the level, at the mean of the shape's points.
/// It keeps a copy of the shape: the level's data is used again for every retry and must not change.
class ShapeBodyComponent : public PhysicsObject {
public:
    /// Shared by the polygon body and the stop-line body.
    static constexpr ComponentKey Key{"ShapeBody"};
    /// In display units.
    const LevelShape& GetShape() const { return shape_; }
    /// The shape's points in body coordinates, in metres.
    const std::vector<Vector2>& GetVertices() const { return vertices_; }

protected:
    /// Throws `std::runtime_error` for fewer than two points.
    ShapeBodyComponent(std::shared_ptr<PhysicsWorld> world, LevelShape shape);

    /// Stores the list as it is; the body's fixtures stay as they were built.
    void SetVertices(std::vector<Vector2> vertices) { vertices_ = std::move(vertices); }

private:
    LevelShape shape_;
    std::vector<Vector2> vertices_;
};

}  // namespace game
