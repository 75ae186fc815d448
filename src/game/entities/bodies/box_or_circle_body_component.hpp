#pragma once

#include <memory>

#include "game/core/level/level_records.hpp"
#include "game/physics/physics_object.hpp"

namespace game {

/// A pickup's sensor, which only the player's car touches. It is never rotated.
class BoxOrCircleBodyComponent : public PhysicsObject {
public:
    static constexpr ComponentKey Key{"BoxOrCircleBodyComponent"};
    /// `size` is the side or the diameter, in display units. Replaces a polygon body too.
    static BoxOrCircleBodyComponent& Add(Entity& entity, const LevelObjectRecord& record, float size,
                                         bool circle);
    static void Remove(Entity& entity) { entity.Remove<BoxOrCircleBodyComponent>(); }

    BoxOrCircleBodyComponent(std::shared_ptr<PhysicsWorld> world, const LevelObjectRecord& record, float size,
                             bool circle);
};

}  // namespace game
