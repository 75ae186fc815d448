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

bool ScreenSpriteNode::MultipliesScreen() const {
    const BlendState* blend = GetBlendState();
    return GetTexture() && blend && blend->colorSource == Blend::DestinationColor &&
           (blend->colorDestination == Blend::Zero ||
            blend->colorDestination == Blend::InverseDestinationAlpha) &&
           GetWorldRotation() == 0 && !IsFlippedHorizontally() && !IsFlippedVertically();
}

RectangleF ScreenSpriteNode::GetScreenArea() const {
    if (!GetRegion()) return RectangleF::Empty;
    const Vector2 scale = GetWorldScale();
    const Vector2 from = GetWorldPosition() - GetSpriteOrigin(*GetRegion(), false, false) * scale;
    const Vector2 to = from + GetRegion()->GetSourceRectangle().GetSize().ToVector2() * scale;
    return {Vector2::Min(from, to), Vector2::Max(from, to) - Vector2::Min(from, to)};
}

}  // namespace engine
