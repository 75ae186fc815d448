/*
 * Keeps the game's present physics world and, when wanted, the overlay that draws it. A reset
 * replaces the world, yet objects made earlier may still hold the old one. The static functions
 * therefore find the world from the object, body or joint they are given instead of using the
 * present one.
 */
#include "game/physics/physics_world_component.hpp"

#include <box2d/b2_joint.h>

#include "engine/core/engine_services.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "framework/game/game.hpp"
#include "game/core/display_metrics.hpp"
#include "game/physics/physics_debug_overlay.hpp"
#include "game/physics/physics_object.hpp"

namespace game {
namespace {

constexpr int kDebugViewOrder = 3;

}  // namespace

PhysicsWorldComponent::PhysicsWorldComponent(Game& game) : GameComponent(game) {
    SetEnabled(false);
}

PhysicsWorldComponent::~PhysicsWorldComponent() = default;

void PhysicsWorldComponent::Update(const GameTime& time) {
    // Clears the previous step's points, so that the overlay shows those of the latest step.
    if (debugView_) debugView_->ForgetContacts();
    // The extra reference keeps this world alive until its Update returns, even when world_ is
    // replaced meanwhile.
    const std::shared_ptr<PhysicsWorld> stepped = world_;  // a handler may reset the state
    stepped->Update(time);
}

void PhysicsWorldComponent::ResetState() {
    // The overlay refers to the old world, so it must go first. CreateDebugView would also return
    // early while it exists.
    DestroyDebugView();
    CreateWorld();
}

void PhysicsWorldComponent::CreateWorld() {
    world_ = std::make_shared<PhysicsWorld>();
    if (debugViewEnabled_) CreateDebugView();
}

void PhysicsWorldComponent::SetDebugViewEnabled(bool enabled) {
    // The wish is remembered, so a world created later gets its view too.
    debugViewEnabled_ = enabled;
    if (enabled) {
        CreateDebugView();
    } else {
        DestroyDebugView();
    }
}

void PhysicsWorldComponent::CreateDebugView() {
    if (debugView_ || !world_) return;
    debugView_ = std::make_unique<PhysicsDebugOverlay>(*world_, GetGame().GetGraphicsDevice());
    debugView_->GetTransform().SetUniformScale(ToMetres(DisplayMetrics::ViewScale));
    debugView_->SetOrder(kDebugViewOrder);
    EngineServices::GraphicsUtility->AddView(debugView_.get());
}

void PhysicsWorldComponent::DestroyDebugView() {
    // The graphics utility may already be gone; the view is freed either way, but is taken out of
    // the list first where there is one.
    if (debugView_ && EngineServices::GraphicsUtility) {
        EngineServices::GraphicsUtility->RemoveView(debugView_.get());
    }
    debugView_.reset();
}

void PhysicsWorldComponent::Register(PhysicsObject& object) {
    object.GetWorld().Register(object);
}

void PhysicsWorldComponent::Unregister(PhysicsObject& object) {
    object.GetWorld().Unregister(object);
}

void PhysicsWorldComponent::RemoveBody(b2Body& body) {
    PhysicsWorld::Holding(body).RemoveBody(body);
}

void PhysicsWorldComponent::SetBodyEnabled(b2Body& body, bool enabled) {
    PhysicsWorld::Holding(body).SetBodyEnabled(body, enabled);
}

b2RevoluteJoint& PhysicsWorldComponent::CreateRevoluteJoint(b2Body& first, b2Body& second,
                                                            Vector2 anchorOnSecond) {
    return PhysicsWorld::Holding(second).CreateRevoluteJoint(first, second, anchorOnSecond);
}

void PhysicsWorldComponent::RemoveJoint(b2Joint& joint) {
    // Either body would do, since a joint connects bodies of one world.
    PhysicsWorld::Holding(*joint.GetBodyB()).RemoveJoint(joint);
}

void PhysicsWorldComponent::SetViewCentre(float x, float y) {
    if (debugView_) debugView_->GetTransform().SetPosition(ToMetres({x, y}));
}

}  // namespace game
