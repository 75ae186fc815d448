#pragma once

#include <memory>
#include <utility>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "framework/math/vector2.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class DisplayNode;
}

namespace game {

/// An entity's place in the level, in display units and radians. Views and the camera follow its events.
class TransformComponent : public EntityComponent {
public:
    static constexpr ComponentKey Key{"TransformComponent"};

    TransformComponent() : EntityComponent(Key) {}

    /// Whatever an owner wants to hang on the transform; nothing here reads it. Null at first.
    const std::shared_ptr<void>& GetTag() const { return tag_; }
    void SetTag(std::shared_ptr<void> tag) { tag_ = std::move(tag); }

    static TransformComponent& Add(Entity& entity) { return AddTo<TransformComponent>(entity); }
    static void Remove(Entity& entity) { entity.Remove<TransformComponent>(); }

    Vector2 GetPosition() const { return position_; }
    void SetPosition(Vector2 position);
    void SetPosition(float x, float y) { SetPosition(Vector2(x, y)); }

    /// Never normalised.
    float GetRotation() const { return rotation_; }
    void SetRotation(float radians);
    float GetRotationDegrees() const;
    void SetRotationDegrees(float degrees);

    float GetDepth() const { return depth_; }
    /// Raises `DepthChanged` even when the value is the same.
    void SetDepth(float depth);

    /// Puts the node here now and keeps it here for as long as `lifetime` lasts. A new depth reaches the node
    /// with the next move.
    void Carry(DisplayNode& node, Lifetime& lifetime);

    void Dispose() override { disposed_ = true; }

    Event<TransformComponent&> PositionChanged;
    Event<TransformComponent&> RotationChanged;
    Event<TransformComponent&> DepthChanged;

private:
    void Announce(Event<TransformComponent&>& change);

    std::shared_ptr<void> tag_;
    Vector2 position_{0, 0};
    float rotation_ = 0;
    float depth_ = 0;
    bool disposed_ = false;
};

}  // namespace game
