#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/prelude.hpp"

namespace game {

/// One sprite of an effect, with an age and two values that its emitter uses as it likes. The emitter derives
/// where the sprite is drawn from `restPosition`.
struct Particle {
    /// Of every particle's sprite, above the rest of its layer.
    static constexpr float kDepth = 1000;

    /// The sprite shows the named region, in white, as a child of `parent`.
    Particle(DisplayNode& parent, std::string_view regionName);

    bool IsVisible() const { return sprite->IsVisible(); }
    void SetVisible(bool visible) { sprite->SetVisible(visible); }
    float GetWidth() const { return sprite->GetWidth(); }
    float GetHeight() const { return sprite->GetHeight(); }
    /// Not clamped here; the tint is clamped when it is drawn.
    void SetAlpha(float alpha) { sprite->SetAlpha(alpha); }
    float GetRotationDegrees() const { return sprite->GetRotationDegrees(); }
    void SetRotation(float radians) { sprite->SetRotation(radians); }
    void SetScale(float scale) { sprite->SetUniformScale(scale); }
    void SetScaleX(float x) { sprite->SetScale(x, sprite->GetScale().y); }
    void SetScaleY(float y) { sprite->SetScale(sprite->GetScaleX(), y); }
    Vector2 GetPosition() const { return sprite->GetPosition(); }
    void SetPosition(float x, float y) { sprite->SetPosition(x, y); }
    Color GetColour() const { return sprite->GetColor(); }
    void SetColour(Color colour) { sprite->SetColor(colour); }
    void SetPositionAnchored(float x, float y, Anchor horizontal, Anchor vertical) {
        sprite->SetPositionWithAnchor(x, y, horizontal, vertical);
    }

    /// The share of `lifetime` that it has lived.
    float GetProgress(TimeSpan lifetime) const;

    std::shared_ptr<SpriteNode> sprite;
    /// Where it belongs.
    Vector2 restPosition;
    TimeSpan age;
    float size = 0;
    float spin = 0;
};

}  // namespace game
