#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/prelude.hpp"

namespace game {

/// A sprite with an age, and two values that its emitter uses as it likes. An emitter that draws its
/// particles itself, as the rain does, leaves the sprite out.
struct Particle {
    /// Of every particle's sprite, above the rest of its layer.
    static constexpr float kDepth = 1000;

    /// Without a sprite, for an emitter that draws its particles itself.
    Particle() = default;
    Particle(DisplayNode& parent, std::string_view regionName);

    /// The share of `lifetime` that it has lived.
    float GetProgress(TimeSpan lifetime) const;

    /// Null for a particle made without one.
    std::shared_ptr<SpriteNode> sprite;
    /// Where it belongs; the emitter derives the drawn position from this.
    Vector2 restPosition;
    TimeSpan age;
    float size = 0;
    float spin = 0;
};

}  // namespace game
