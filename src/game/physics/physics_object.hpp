#pragma once

#include <memory>

#include "game/entities/entity.hpp"
#include "game/physics/physics_world.hpp"

namespace game {

/// A component that owns a body. While it is enabled through `SetEnabled`, its hooks run around each step.
///
/// Disposal takes the body out of play at once: it touches nothing and belongs to no entity. Its memory, and
/// with it the world, stays until the component is freed, so `GetBody` is always safe to read.
class PhysicsObject : public EntityComponent {
public:
    ~PhysicsObject() override;

    b2Body& GetBody() const { return body_; }
    PhysicsWorld& GetWorld() const { return *world_; }

    /// The body's user data, through which contact handlers find the entity.
    Entity* GetUserData() const;
    void SetUserData(Entity* entity);

    bool IsEnabled() const { return world_->IsBodyEnabled(body_); }
    /// A disposed object cannot be enabled again.
    void SetEnabled(bool enabled);
    /// Takes the object's hooks out of the step and leaves its body in play as it is.
    void Release();

    virtual void PreStep(const GameTime& /*time*/) {}
    virtual void PostStep() {}

    void Dispose() override;

protected:
    /// The body starts enabled, at the origin, and the object unregistered.
    PhysicsObject(const ComponentKey& key, std::shared_ptr<PhysicsWorld> world, b2BodyType type);

    /// Throws `std::runtime_error` for values that Box2D would abort on, and inside a contact callback.
    void MoveBody(Vector2 position, float angle);

private:
    std::shared_ptr<PhysicsWorld> world_;
    b2Body& body_;
    bool disposed_ = false;
};

}  // namespace game
