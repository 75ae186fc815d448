#pragma once

#include "engine/scene/nodes/tinted_node.hpp"

namespace framework {
enum class SpriteEffects;
}

namespace engine {

/// A drawable node whose picture can be mirrored.
class FlippableNode : public TintedNode {
public:
    bool IsFlippedHorizontally() const { return flipHorizontally_; }
    void SetFlipHorizontally(bool flip) { flipHorizontally_ = flip; }

    bool IsFlippedVertically() const { return flipVertically_; }
    void SetFlipVertically(bool flip) { flipVertically_ = flip; }

protected:
    FlippableNode() = default;

    SpriteEffects GetSpriteEffects() const;

    /// Draws a region at the node's world position and rotation. Without a texture, nothing is drawn.
    void DrawRegion(DrawContext& context, const TextureRegion& region, Vector2 origin, Vector2 scale) const;

private:
    bool flipHorizontally_ = false;
    bool flipVertically_ = false;
};

}  // namespace engine
