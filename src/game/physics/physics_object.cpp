/*
 * Ties one Box2D body to the life of a component. SetEnabled switches the body and the
 * registration of its hooks together, Release drops only the hooks, Dispose disables for good, and
 * the destructor finally removes the body.
 */
#include "game/physics/physics_object.hpp"

#include <stdexcept>

#include "game/physics/body_owner.hpp"
#include "game/physics/physics_world_component.hpp"

namespace game {
namespace {

/// Metres or radians: beyond where unused cars are put away, and far short of overflowing a bounding box.
constexpr float kLargestCoordinate = 1e8f;

// NaN fails this comparison as well, so it is refused along with infinities.
bool IsUsable(float value) {
    return std::abs(value) < kLargestCoordinate;
}

}  // namespace

PhysicsObject::PhysicsObject(const ComponentKey& key, std::shared_ptr<PhysicsWorld> world, b2BodyType type)
    : EntityComponent(key), world_(std::move(world)), body_(world_->CreateBody(type)) {}

PhysicsObject::~PhysicsObject() {
    // Both calls need the world, which world_ still holds while this body runs.
    PhysicsWorldComponent::Unregister(*this);
    PhysicsWorldComponent::RemoveBody(body_);
}

Entity* PhysicsObject::GetUserData() const {
    return GetBodyEntity(body_);
}

void PhysicsObject::SetUserData(Entity* entity) {
    SetBodyEntity(body_, entity);
}

void PhysicsObject::SetEnabled(bool enabled) {
    // IsEnabled counts changes still waiting for the step's end, so repeating a call does not
    // register twice.
    if (disposed_ || enabled == IsEnabled()) return;
    PhysicsWorldComponent::SetBodyEnabled(body_, enabled);
    if (enabled) {
        PhysicsWorldComponent::Register(*this);
    } else {
        PhysicsWorldComponent::Unregister(*this);
    }
}

void PhysicsObject::Release() {
    if (IsEnabled()) PhysicsWorldComponent::Unregister(*this);
}

void PhysicsObject::Dispose() {
    SetUserData(nullptr);
    // This must precede setting disposed_, which makes SetEnabled return early.
    SetEnabled(false);
    disposed_ = true;
}

void PhysicsObject::MoveBody(Vector2 position, float angle) {
    if (world_->IsInStep()) throw std::runtime_error("A body cannot be moved during the physics step");
    if (!IsUsable(position.x) || !IsUsable(position.y) || !IsUsable(angle)) {
        throw std::runtime_error("An object is placed impossibly far away");
    }
    body_.SetTransform(ToB2(position), angle);
}

}  // namespace game
