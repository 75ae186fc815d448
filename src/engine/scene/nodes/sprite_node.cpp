/*
 * Draws one texture region with the flips, anchors and world scale of its node, whose local size
 * follows the region.
 */
#include "engine/scene/nodes/sprite_node.hpp"

#include <utility>

namespace engine {

SpriteNode::SpriteNode(TextureRegionPtr region) : region_(std::move(region)) {
    // Named with its class, since a virtual call in a constructor does not reach a derived
    // override.
    SpriteNode::Relayout();
}

void SpriteNode::SetRegion(TextureRegionPtr region) {
    region_ = std::move(region);
    Relayout();
}

void SpriteNode::Draw(DrawContext& context) {
    if (!region_) return;
    const Vector2 origin = GetSpriteOrigin(*region_, IsFlippedHorizontally(), IsFlippedVertically());
    DrawRegion(context, *region_, origin, GetWorldScale());
}

void SpriteNode::Relayout() {
    SetLocalSize(region_ ? region_->GetUntrimmedSize() : Vector2::Zero);
}

}  // namespace engine
