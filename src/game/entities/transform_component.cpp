/*
 * Stores an entity's position, rotation and depth and passes changes on through events. Carry uses
 * those same events to make a display node follow.
 */
#include "game/entities/transform_component.hpp"

#include "engine/scene/display_node.hpp"
#include "game/physics/physics_units.hpp"

namespace game {

void TransformComponent::SetPosition(Vector2 position) {
    // The comparison is exact: the smallest difference raises the event, an equal value does not.
    if (position == position_) return;
    position_ = position;
    Announce(PositionChanged);
}

void TransformComponent::SetRotation(float radians) {
    if (radians == rotation_) return;
    rotation_ = radians;
    Announce(RotationChanged);
}

float TransformComponent::GetRotationDegrees() const {
    return MathHelper::ToDegrees(rotation_);
}

void TransformComponent::SetRotationDegrees(float degrees) {
    SetRotation(MathHelper::ToRadians(degrees));
}

void TransformComponent::SetDepth(float depth) {
    depth_ = depth;
    Announce(DepthChanged);
}

// The handlers keep a reference to the node, so it must outlive `lifetime`. They also run once
// directly, because subscribing alone would leave the node unplaced until the next change.
void TransformComponent::Carry(DisplayNode& node, Lifetime& lifetime) {
    const auto move = [&node](const TransformComponent& transform) {
        node.SetPosition(transform.GetPosition());
        node.SetDepth(transform.GetDepth());
    };
    const auto turn = [&node](const TransformComponent& transform) {
        node.SetRotation(transform.GetRotation());
    };
    lifetime += PositionChanged.Subscribe(move);
    lifetime += RotationChanged.Subscribe(turn);
    move(*this);
    turn(*this);
}

void TransformComponent::Announce(Event<TransformComponent&>& change) {
    // After Dispose the setters still store their values; only the events fall silent.
    if (!disposed_) change.Raise(*this);
}

}  // namespace game
