#pragma once

#include <memory>

#include "base/subscription.hpp"
#include "framework/math/vector2.hpp"
#include "game/core/level/level_format.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class DisplayNode;
class SpriteNode;
}  // namespace engine

namespace game {

/// The lamps of a traffic light, each with a lit and an unlit sprite. Every picture shows the whole housing,
/// so all three unlit sprites share one picture, and only green's is ever shown: while green is off.
class TrafficLightView : public EntityComponent {
public:
    static constexpr ComponentKey Key{"TrafficLightView"};
    static TrafficLightView& Add(Entity& entity) { return AddTo<TrafficLightView>(entity); }
    static void Remove(Entity& entity) { entity.Remove<TrafficLightView>(); }

    TrafficLightView();

    /// Turning green off also ends its blinking.
    void SetGreen(bool on);
    void SetAmber(bool on);
    void SetRed(bool on);
    void StartBlinking();
    void ToggleBlink();

    bool IsGreenLit() const;
    bool IsAmberLit() const;
    bool IsRedLit() const;

    Vector2 GetPosition() const;
    void SetPosition(float x, float y);
    float GetRotation() const;
    void SetRotation(float radians);
    float GetRotationDegrees() const;
    void SetRotationDegrees(float degrees);
    /// Once, after the light is placed; it cannot be moved afterwards.
    void SetLayer(LevelLayer layer);

    void Dispose() override;

private:
    std::shared_ptr<SpriteNode> AddLamp(const char* regionName);

    std::shared_ptr<DisplayNode> root_;
    // In drawing order.
    std::shared_ptr<SpriteNode> green_;
    std::shared_ptr<SpriteNode> greenUnlit_;
    std::shared_ptr<SpriteNode> amber_;
    std::shared_ptr<SpriteNode> amberUnlit_;
    std::shared_ptr<SpriteNode> red_;
    std::shared_ptr<SpriteNode> redUnlit_;
    std::shared_ptr<SpriteNode> nightGlow_;
    Subscription blinkTimer_;
};

}  // namespace game
