/*
 * Cuts the region into three columns and three rows and draws their intersections as up to nine
 * separate sprites. The bands are worked out during layout, in unscaled units around the node's
 * centre, and Draw reuses them, adding the world position and scale. Changing the size or the
 * border therefore has to lay the node out again.
 */
#include "engine/scene/nodes/nine_patch_sprite.hpp"

#include <utility>

#include "engine/scene/draw_context.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

NinePatchSprite::NinePatchSprite(TextureRegionPtr region, float width, float height, int border)
    : SpriteNode(std::move(region)), size_(width, height), border_(border) {
    NinePatchSprite::Relayout();
}

void NinePatchSprite::SetSize(float width, float height) {
    size_ = {width, height};
    Relayout();
}

void NinePatchSprite::SetBorder(int border) {
    border_ = border;
    Relayout();
}

void NinePatchSprite::Draw(DrawContext& context) {
    const Texture2D* texture = GetTexture();
    if (!texture) return;

    const Vector2 centre = GetWorldPosition();
    const Vector2 scale = GetWorldScale();
    const Color tint = GetTint();
    const Rectangle& opaqueArea = GetRegion()->GetOpaqueArea();
    for (const Band& row : rows_) {
        for (const Band& column : columns_) {
            const Rectangle source{column.sourceStart, row.sourceStart, column.sourceLength,
                                   row.sourceLength};
            if (source.IsEmpty()) continue;
            // The origin is the middle of the source patch, so the offset places the patch by its
            // centre and the stretch grows it evenly to both sides.
            context.spriteBatch->Draw(*texture, centre + Vector2(column.offset, row.offset) * scale, source,
                                      tint, GetWorldRotation(), source.GetSize().ToVector2() / 2,
                                      Vector2(column.stretch, row.stretch) * scale, GetSpriteEffects(),
                                      opaqueArea);
        }
    }
}

void NinePatchSprite::Relayout() {
    Rebuild();
    SetLocalSize(GetRegion() ? size_ : Vector2::Zero);
}

void NinePatchSprite::Rebuild() {
    if (!GetRegion()) return;
    const Rectangle& source = GetRegion()->GetSourceRectangle();
    columns_ = Cut(source.x, source.width, size_.x);
    rows_ = Cut(source.y, source.height, size_.y);
}

NinePatchSprite::Bands NinePatchSprite::Cut(int sourceStart, int sourceLength, float targetLength) const {
    const auto border = static_cast<float>(border_);
    const int middleLength = sourceLength - 2 * border_;
    // A border that uses up the whole source leaves no middle to divide by.
    const float stretch =
        middleLength > 0 ? (targetLength - 2 * border) / static_cast<float>(middleLength) : 0;
    // Distance from the node's centre to the middle of an outer band. A source of 30 with a border
    // of 10 and a target of 100 stretches the middle by 80 / 10 = 8 and puts the outer bands at
    // -45 and 45, covering -50 to -40 and 40 to 50.
    const float reach = (targetLength - border) / 2;
    return {Band{sourceStart, border_, -reach, 1}, Band{sourceStart + border_, middleLength, 0, stretch},
            Band{sourceStart + sourceLength - border_, border_, reach, 1}};
}

}  // namespace engine
