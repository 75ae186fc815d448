/*
 * Runs a Box2D world in steps and shields it from what handlers do meanwhile. Update calls the
 * pre-step hooks, steps the world, applies the changes that handlers queued, rethrows the first
 * exception a handler threw, and then calls the post-step hooks. While Box2D is locked, removals
 * and enabling go into pending lists and creation throws; otherwise they take effect at once. The
 * listener passes contacts on to the contact manager and also leads from a body back to its world.
 */
#include "game/physics/physics_world.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>

#include "game/physics/body_owner.hpp"
#include "game/physics/physics_object.hpp"

namespace game {
namespace {

// Cars are slow and never stack, so one pass of each solver is enough.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;
/// Metres. Box2D aborts on a ray whose length rounds to nothing.
constexpr float kShortestRay = 1e-4f;

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::ranges::find(list, &item) == list.end()) list.push_back(&item);
}

}  // namespace

/// Box2D takes one listener of each kind; this one serves them all.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    Listener(PhysicsWorld& owner, ContactManager& contacts) : owner_(owner), contacts_(contacts) {}

    PhysicsWorld& GetOwner() const { return owner_; }

    // Box2D's own rule wants both masks to agree; then no car would ever touch a stop line.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const b2Filter& first = a->GetFilterData();
        const b2Filter& second = b->GetFilterData();
        // One willing side is enough: with category 1 and mask 2 against category 2 and mask 0, 2
        // & 2 lets the pair through. The group index plays no part.
        if (!(first.maskBits & second.categoryBits) && !(second.maskBits & first.categoryBits)) return false;
        const FixtureFilter* own = GetFixtureFilter(*a);
        const FixtureFilter* other = GetFixtureFilter(*b);
        // Each filter gets its own fixture first, and a fixture without one accepts the pair. Both
        // must agree where both exist.
        return (!own || own->ShouldCollide(*a, *b)) && (!other || other->ShouldCollide(*b, *a));
    }

    void BeginContact(b2Contact* contact) override { Raise(contacts_.BeginContact, *contact); }
    void EndContact(b2Contact* contact) override { Raise(contacts_.EndContact, *contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* previous) override {
        Raise(contacts_.PreSolve, *contact, *previous);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        Raise(contacts_.PostSolve, *contact, *impulse);
    }

    void RethrowFailure() {
        // The exchange clears the stored failure before throwing, so that the next step does not
        // report it again.
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    // An exception must not unwind through Box2D: it would leave the world locked for good.
    template <class EventType, class... Arguments>
    void Raise(EventType& event, Arguments&... arguments) {
        try {
            event.Raise(arguments...);
        } catch (...) {
            // Only the first failure is kept. Later contacts are still raised, and what they throw
            // is dropped.
            if (!failure_) failure_ = std::current_exception();
        }
    }

    PhysicsWorld& owner_;
    ContactManager& contacts_;
    std::exception_ptr failure_;
};

// The members' order matters: the listener refers to contacts_, which is built before it, and the
// world points to the listener, which is destroyed after it.
PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>(*this, contacts_)), world_(b2Vec2(0, 0)) {
    // Without continuous collision a fast body can pass through a thin static fixture between two
    // steps.
    world_.SetContinuousPhysics(false);
    world_.SetContactFilter(listener_.get());
    world_.SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

// Every world of the game listens to its own contacts, so the listener leads back to it.
PhysicsWorld& PhysicsWorld::Holding(const b2Body& body) {
    auto* listener = dynamic_cast<Listener*>(body.GetWorld()->GetContactManager().m_contactListener);
    if (!listener) throw std::logic_error("The body belongs to a world that is not the game's");
    return listener->GetOwner();
}

template <class Hook>
void PhysicsWorld::ForEachRegistered(Hook hook) {
    // The count is fixed before the loop, and indices survive a reallocation, so a hook may
    // register objects. One added in PreStep misses that pass but gets its PostStep in the same
    // update.
    for (size_t i = 0, count = registered_.size(); i < count; ++i) {
        if (PhysicsObject* object = registered_[i]) hook(*object);
    }
}

void PhysicsWorld::Update(const GameTime& time) {
    // Nulls are erased only here, outside the loops; erasing inside one would shift the entries
    // and skip an object.
    std::erase(registered_, nullptr);
    ForEachRegistered([&](PhysicsObject& object) { object.PreStep(time); });
    world_.Step(time.GetElapsedSeconds(), kVelocityIterations, kPositionIterations);
    // This comes before the rethrow, so that a failing handler does not hold up queued removals.
    // Disabling or destroying a body ends its contacts, so handlers can run here too, and their
    // failures are rethrown below. After a failure no PostStep runs.
    ApplyPendingChanges();
    listener_->RethrowFailure();
    ForEachRegistered([](PhysicsObject& object) { object.PostStep(); });
}

void PhysicsWorld::ApplyPendingChanges() {
    // The order prevents use of freed memory. A body may be queued both for enabling and for
    // removal, so enabling goes first. Destroying a body also destroys its joints, so queued
    // joints must go before bodies.
    for (const auto& [body, enabled] : std::exchange(pendingEnables_, {})) body->SetEnabled(enabled);
    for (b2Joint* joint : std::exchange(pendingJoints_, {})) world_.DestroyJoint(joint);
    for (b2Body* body : std::exchange(pendingBodies_, {})) world_.DestroyBody(body);
}

void PhysicsWorld::RequireUnlocked() const {
    // Box2D gives back null for a body or joint created while it is locked, and the callers
    // dereference the result.
    if (IsInStep()) throw std::logic_error("Nothing can be added to the physics world during its step");
}

void PhysicsWorld::Register(PhysicsObject& object) {
    registered_.push_back(&object);
}

// Clears the first entry only, so an object registered twice needs two calls. An unknown object
// changes nothing.
void PhysicsWorld::Unregister(PhysicsObject& object) {
    if (const auto found = std::ranges::find(registered_, &object); found != registered_.end()) {
        *found = nullptr;
    }
}

int PhysicsWorld::GetRegisteredCount() const {
    return static_cast<int>(std::ssize(registered_) - std::ranges::count(registered_, nullptr));
}

b2Body& PhysicsWorld::CreateBody(b2BodyType type) {
    RequireUnlocked();
    b2BodyDef definition;
    definition.type = type;
    return *world_.CreateBody(&definition);
}

void PhysicsWorld::RemoveBody(b2Body& body) {
    // The entity is detached at once, even if the body itself lasts until the end of the step.
    SetBodyEntity(body, nullptr);
    // A second request in the same step must not queue the body again, or it would be destroyed
    // twice.
    if (IsInStep()) return AddOnce(pendingBodies_, body);
    world_.DestroyBody(&body);
}

void PhysicsWorld::SetBodyEnabled(b2Body& body, bool enabled) {
    if (IsInStep()) {
        pendingEnables_.emplace_back(&body, enabled);
    } else {
        body.SetEnabled(enabled);
    }
}

bool PhysicsWorld::IsBodyEnabled(const b2Body& body) const {
    // Searches from the newest change: after false and then true for one body, the answer is true,
    // which is also what applying them in order leaves.
    for (auto change = pendingEnables_.rbegin(); change != pendingEnables_.rend(); ++change) {
        if (change->first == &body) return change->second;
    }
    return body.IsEnabled();
}

b2RevoluteJoint& PhysicsWorld::CreateRevoluteJoint(b2Body& first, b2Body& second, Vector2 anchorOnSecond) {
    RequireUnlocked();
    b2RevoluteJointDef definition;
    // Initialize derives the local anchors and the reference angle from the present placement, so
    // both bodies must be in position first. With the second body unrotated at (3, 0), an anchor
    // of (1, 0) lies at (4, 0) in the world.
    definition.Initialize(&first, &second, second.GetWorldPoint(ToB2(anchorOnSecond)));
    return static_cast<b2RevoluteJoint&>(*world_.CreateJoint(&definition));
}

void PhysicsWorld::RemoveJoint(b2Joint& joint) {
    if (IsInStep()) return AddOnce(pendingJoints_, joint);
    world_.DestroyJoint(&joint);
}

// The callback's answer goes straight to Box2D: 0 ends the ray and 1 leaves its length alone.
// Fixtures do not come in order of distance, so a search for the nearest must return the fraction
// it was given.
void PhysicsWorld::RayCast(const RayCallback& callback, Vector2 start, Vector2 end) const {
    struct Adapter : b2RayCastCallback {
        explicit Adapter(const RayCallback& target) : callback(target) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            return callback(*fixture, FromB2(point), FromB2(normal), fraction);
        }
        const RayCallback& callback;
    } adapter(callback);
    if (ToB2(end - start).Length() > kShortestRay) world_.RayCast(&adapter, ToB2(start), ToB2(end));
}

void PhysicsWorld::QueryArea(const QueryCallback& callback, const RectangleF& area) const {
    struct Adapter : b2QueryCallback {
        explicit Adapter(const QueryCallback& target) : callback(target) {}
        bool ReportFixture(b2Fixture* fixture) override { return callback(*fixture); }
        const QueryCallback& callback;
    } adapter(callback);
    // Box2D compares bounding boxes, so a reported fixture's shape may still lie outside the area.
    // The top left corner must hold the smaller coordinates.
    world_.QueryAABB(&adapter, {ToB2(area.GetTopLeft()), ToB2(area.GetBottomRight())});
}

}  // namespace game
