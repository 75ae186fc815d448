#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "base/time_span.hpp"
#include "engine/geometry/rectangle_f.hpp"
#include "game/physics/contact_manager.hpp"
#include "game/physics/physics_units.hpp"

class b2RevoluteJoint;

namespace game {

class PhysicsObject;

/// One rigid-body world without gravity, in metres, and the objects that are stepped with it.
///
/// It needs no window and shares nothing with other worlds, so tools can run one per thread. The game's own
/// is reached through `PhysicsWorldComponent`. Removing and enabling are safe inside a contact callback: they
/// are carried out as soon as the step is over.
class PhysicsWorld {
public:
    /// Answers `kIgnoreFixture` to pass through, or a fraction to shorten the ray.
    using RayCallback = std::function<float(b2Fixture&, Vector2 point, Vector2 normal, float fraction)>;
    /// Answers false to end the query.
    using QueryCallback = std::function<bool(b2Fixture&)>;
    static constexpr float kIgnoreFixture = -1;

    PhysicsWorld();
    ~PhysicsWorld();

    /// The world that holds the body. Throws `std::logic_error` for a body of a world that is not one of
    /// these.
    static PhysicsWorld& Holding(const b2Body& body);

    b2World& GetB2World() { return world_; }
    ContactManager& GetContactManager() { return contacts_; }
    bool IsInStep() const { return world_.IsLocked(); }

    /// One step of the elapsed time, between the pre-step and post-step hooks of the registered objects.
    void Update(const GameTime& time);

    void Register(PhysicsObject& object);
    void Unregister(PhysicsObject& object);
    int GetRegisteredCount() const;

    /// A body at the origin. Throws `std::logic_error` inside a contact callback.
    b2Body& CreateBody(b2BodyType type);
    /// Its joints go with it, so their owners must let go of them first.
    void RemoveBody(b2Body& body);
    void SetBodyEnabled(b2Body& body, bool enabled);
    /// Includes a change that is waiting for the end of the step.
    bool IsBodyEnabled(const b2Body& body) const;

    /// A hinge whose angle is 0 as the bodies stand now. Throws `std::logic_error` inside a contact callback.
    b2RevoluteJoint& CreateRevoluteJoint(b2Body& first, b2Body& second, Vector2 anchorOnSecond);
    void RemoveJoint(b2Joint& joint);

    /// A ray without length hits nothing.
    void RayCast(const RayCallback& callback, Vector2 start, Vector2 end) const;
    void QueryArea(const QueryCallback& callback, const RectangleF& area) const;

private:
    class Listener;

    template <class Hook>
    void ForEachRegistered(Hook hook);
    void ApplyPendingChanges();
    void RequireUnlocked() const;

    ContactManager contacts_;
    std::unique_ptr<Listener> listener_;
    b2World world_;
    /// An object that unregisters leaves a null until the next step, so that a hook may do so.
    std::vector<PhysicsObject*> registered_;
    std::vector<std::pair<b2Body*, bool>> pendingEnables_;
    std::vector<b2Joint*> pendingJoints_;
    std::vector<b2Body*> pendingBodies_;
};

}  // namespace game
