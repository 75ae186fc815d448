#include "engine/scene/nodes/sprite_node.hpp"

#include <typeinfo>
#include <utility>

#include "framework/graphics/texture_2d.hpp"

namespace engine {

SpriteNode::SpriteNode(TextureRegionPtr region) : region_(std::move(region)) {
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

bool SpriteNode::HidesArea(const RectangleF& area) const {
    // Only a plain sprite: the others draw their regions in pieces, stretched or one frame after another.
    if (typeid(*this) != typeid(SpriteNode) || !region_ || !region_->GetTexture()) return false;
    if (blendState_ != &BlendState::AlphaBlend || GetTint().a != Color::White.a) return false;
    const Vector2 origin = GetSpriteOrigin(*region_, IsFlippedHorizontally(), IsFlippedVertically());
    return QuadCovers(origin, region_->GetSourceRectangle().GetSize().ToVector2(), area) &&
           region_->GetTexture()->IsOpaque();
}

void SpriteNode::Relayout() {
    SetLocalSize(region_ ? region_->GetUntrimmedSize() : Vector2::Zero);
}

}  // namespace engine
