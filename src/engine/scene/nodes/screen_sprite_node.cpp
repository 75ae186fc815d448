/*
 * Draws a sprite in a batch of its own, begun with just a blend state and not the context's
 * effect, which leaves the camera out.
 */
#include "engine/scene/nodes/screen_sprite_node.hpp"

#include <utility>

#include "engine/scene/draw_context.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

ScreenSpriteNode::ScreenSpriteNode(TextureRegionPtr region) : SpriteNode(std::move(region)) {
    SetOwnsBatch(true);
    SetAnchors(Anchor::Near, Anchor::Near);
}

void ScreenSpriteNode::Draw(DrawContext& context) {
    context.spriteBatch->Begin(GetBlendState());
    SpriteNode::Draw(context);
    context.spriteBatch->End();
}

}  // namespace engine
