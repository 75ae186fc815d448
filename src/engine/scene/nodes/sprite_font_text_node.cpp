/*
 * Draws a string glyph by glyph, so that it turns, scales and mirrors as one piece about its
 * centre. SetText and SetFont measure the string anew through Relayout, and Draw derives the
 * centre from that size.
 */
#include "engine/scene/nodes/sprite_font_text_node.hpp"

#include <cmath>
#include <utility>

#include "engine/scene/draw_context.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/sprite_font.hpp"

namespace engine {
namespace {

Vector2 Nearest(Vector2 point) {
    return {std::nearbyint(point.x), std::nearbyint(point.y)};
}

}  // namespace

void SpriteFontTextNode::SetText(std::string_view text) {
    text_ = text;
    Relayout();
}

void SpriteFontTextNode::SetFont(std::shared_ptr<SpriteFont> font) {
    font_ = std::move(font);
    Relayout();
}

void SpriteFontTextNode::Draw(DrawContext& context) {
    if (!font_) return;

    // Whole numbers for both centre and position keep unscaled, unrotated glyphs from falling
    // between pixels.
    const Vector2 centre = Nearest(GetLocalRectangle().GetSize() / 2);
    const Vector2 position = Nearest(GetWorldPosition());
    // A negative scale about the centre mirrors the text as a whole, not each character in its place.
    const Vector2 mirror(IsFlippedHorizontally() ? -1 : 1, IsFlippedVertically() ? -1 : 1);
    font_->ForEachGlyph(text_, [&](const Rectangle& glyph, Point offset) {
        // Each glyph gets the same position, and its offset is taken off the origin instead. With
        // the centre at 20 and an offset of 8, the origin is 12: the glyph starts 12 units left of
        // the position, or right of it when mirrored.
        context.spriteBatch->Draw(font_->GetTexture(), position, glyph, GetTint(), GetWorldRotation(),
                                  centre - offset.ToVector2(), GetWorldScale() * mirror);
    });
}

void SpriteFontTextNode::Relayout() {
    SetLocalSize(font_ && !text_.empty() ? font_->MeasureString(text_) : Vector2::Zero);
}

}  // namespace engine
