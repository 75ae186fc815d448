/*
 * Turns the two mirror flags into sprite batch effects and hands a region to the batch with the
 * node's world position, rotation and tint.
 */
#include "engine/scene/nodes/flippable_node.hpp"

#include "engine/content/texture_region.hpp"
#include "engine/scene/draw_context.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

SpriteEffects FlippableNode::GetSpriteEffects() const {
    return (flipHorizontally_ ? SpriteEffects::FlipHorizontally : SpriteEffects::None) |
           (flipVertically_ ? SpriteEffects::FlipVertically : SpriteEffects::None);
}

// The scale is used as passed, without the node's world scale, so a caller that wants that must
// include it, as FrameSprite does.
void FlippableNode::DrawRegion(DrawContext& context, const TextureRegion& region, Vector2 origin,
                               Vector2 scale) const {
    if (!region.GetTexture()) return;
    context.spriteBatch->Draw(*region.GetTexture(), GetWorldPosition(), region.GetSourceRectangle(),
                              GetTint(), GetWorldRotation(), origin, scale, GetSpriteEffects(),
                              region.GetOpaqueArea(), static_cast<float>(region.GetClearCorner()));
}

}  // namespace engine
