/*
 * Lays out text with a bitmap font and draws it glyph by glyph, in the current batch or, when
 * scaled, in one of its own. Setters that affect the layout go through Relayout, which marks the
 * cached layout dirty and measures again for any side that was left at 0. GetLayout rebuilds the
 * cache on demand, so measuring and drawing work from the same glyph positions. The font is chosen
 * before the layout, because the choice depends on the text.
 */
#include "engine/scene/nodes/text_node.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/utf8.hpp"
#include "engine/content/bitmap_font_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/scene_view.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {
namespace {

constexpr float kScrollMillisecondsPerUnit = 100;
/// How long overflowing text rests at its top and at its bottom.
constexpr std::int64_t kScrollRestMilliseconds = 2000;
constexpr float kOpaque = 255;

float AlignmentOffset(TextAlignment alignment, float spare) {
    return AnchorOffset(static_cast<Anchor>(alignment), spare);
}

/// Rests at the top, scrolls down by `excess`, rests at the bottom and jumps back.
float GetScrollOffset(float excess, TimeSpan now) {
    // An excess of 50 takes 5000 ms to scroll, in a cycle of 9000. At 4500 ms into the cycle, 2500
    // ms have been scrolled and the offset is 25.
    const auto scrollTime = static_cast<std::int64_t>(excess * kScrollMillisecondsPerUnit);
    const std::int64_t cycle = scrollTime + 2 * kScrollRestMilliseconds;
    const std::int64_t scrolled =
        now.GetTicks() / TimeSpan::kTicksPerMillisecond % cycle - kScrollRestMilliseconds;
    if (scrolled <= 0) return 0;
    // Together with the test above, this also catches a scroll time of 0 before the division
    // below.
    if (scrolled >= scrollTime) return std::trunc(excess);
    return std::trunc(excess * static_cast<float>(scrolled) / static_cast<float>(scrollTime));
}

/// Cuts a glyph whose top is at `y` to the rows 0 to `height`.
void ClipVertically(Rectangle& source, float& y, float height) {
    // The bottom is cut first, while `y` and the height still describe the whole glyph. In a box
    // 20 high, a glyph of 10 rows at 15 loses its last 5; one at -3 loses its first 3 and moves to
    // 0. A glyph wholly outside is left with a height of 0 or less.
    source.height -= std::max(0, static_cast<int>(y + static_cast<float>(source.height) - height));
    const int above = std::max(0, static_cast<int>(-y));
    source.y += above;
    source.height -= above;
    y += static_cast<float>(above);
}

/// Whether the font has a glyph for every character of the text that is drawn.
bool DrawsAll(const BitmapFont& font, std::string_view text, std::u32string_view excluded) {
    while (!text.empty()) {
        const char32_t character = TakeCodePoint(text);
        // Control characters such as line feeds, and excluded characters, do not count against a
        // font.
        if (character < U' ' || excluded.find(character) != std::u32string_view::npos) continue;
        if (!font.GetFontFile().FindChar(character)) return false;
    }
    return true;
}

}  // namespace

TextNode::TextNode(std::string_view fontName, std::string_view text) : text_(text), fontName_(fontName) {
    // The font must be there before Relayout measures the text with it.
    LoadFont();
    TextNode::Relayout();
}

void TextNode::SetText(std::string_view text) {
    text_ = text;
    // Another text may need the other font set, or no longer need it, so this comes before
    // measuring.
    ChooseFontSet();
    Relayout();
}

void TextNode::SetFont(std::string_view fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    LoadFont();
    Relayout();
}

void TextNode::SetSize(float width, float height) {
    // The request is kept apart from the actual size, so that a side of 0 is measured afresh at
    // each relayout.
    requestedSize_ = actualSize_ = {width, height};
    Relayout();
}

void TextNode::SetBoxSize(float width, float height) {
    boxLayout_ = true;
    SetSize(width, height);
}

void TextNode::SetAlignment(TextAlignment horizontal, TextAlignment vertical) {
    horizontalAlignment_ = horizontal;
    verticalAlignment_ = vertical;
    Relayout();
}

void TextNode::SetLineSpacing(int lineSpacing) {
    lineSpacing_ = lineSpacing;
    // Only the box layout uses the spacing; a single line has no use for it.
    if (boxLayout_) Relayout();
}

void TextNode::SetColor(Color color) {
    TintedNode::SetColor(color.WithAlpha(static_cast<int>(kOpaque * GetAlpha())));
}

void TextNode::SetAlpha(float alpha) {
    TintedNode::SetAlpha(alpha);
    // The stored colour carries an alpha derived from the node's, so it is written again after the
    // new alpha is in place. At 0.5 it becomes 127.
    SetColor(GetColor());
}

void TextNode::SetScale(float x, float y) {
    DisplayNode::SetScale(x, y);
    // Scaling changes the view for a whole batch, so only unscaled text can share one.
    SetOwnsBatch(x != 1 || y != 1);
}

Vector2 TextNode::MeasureText() const {
    if (!font_) return Vector2::Zero;
    // An empty text is still one line high, so a node that follows its text keeps its height.
    if (text_.empty()) return {0, font_->GetFontFile().GetCommon().lineHeight};
    return GetLayout().GetSize();
}

void TextNode::ExcludeCharacters(std::string_view characters) {
    excluded_ += DecodeUtf8(characters);
    layoutDirty_ = true;
}

void TextNode::Draw(DrawContext& context) {
    if (text_.empty() || !font_) return;
    if (OwnsBatch()) {
        DrawScaled(context);
    } else {
        DrawGlyphs(context);
    }
}

void TextNode::Relayout() {
    // Set before measuring, or MeasureText would answer with the size of the previous layout.
    layoutDirty_ = true;
    actualSize_ = requestedSize_;
    if (actualSize_.x == 0 || actualSize_.y == 0) {
        const Vector2 measured = MeasureText();
        if (actualSize_.x == 0) actualSize_.x = measured.x;
        if (actualSize_.y == 0) actualSize_.y = measured.y;
    }
    SetLocalSize(actualSize_);
}

void TextNode::LoadFont() {
    if (!fontName_.empty()) {
        languageSet_ = EngineServices::LocalizationManager->GetCurrentFontFlag();
        languageFont_ = EngineServices::BitmapFontManager->GetFont(fontName_, languageSet_);
        lineSpacing_ = 0;
    }
    // Cleared before the choice below, which would otherwise judge the new font by the old
    // exclusions.
    excluded_.clear();
    ChooseFontSet();
}

void TextNode::ChooseFontSet() {
    if (!languageFont_) return;
    // Each choice starts from the language's font, so the node returns to it once the text allows.
    // The other set is used only if it draws the whole text; a partial match does not count.
    font_ = languageFont_;
    if (DrawsAll(*languageFont_, text_, excluded_)) return;
    const FontSet other = languageSet_ == FontSet::Default ? FontSet::Alternative : FontSet::Default;
    auto fallback = EngineServices::BitmapFontManager->FindFont(fontName_, other);
    if (fallback && DrawsAll(*fallback, text_, excluded_)) font_ = std::move(fallback);
}

const TextLayout& TextNode::GetLayout() const {
    if (layoutDirty_) {
        layout_.SetText(font_->GetFontFile(), text_, boxLayout_, excluded_);
        if (boxLayout_) {
            // The requested width is passed, not the actual one: 0 must go on meaning no wrapping,
            // while the actual width may hold a measured value.
            layout_.ArrangeBox(requestedSize_.x, lineSpacing_, horizontalAlignment_);
        } else {
            layout_.ArrangeLine();
        }
        layoutDirty_ = false;
    }
    return layout_;
}

bool TextNode::IsOverflowing() const {
    return boxLayout_ && autoScroll_ && actualSize_.y < GetLayout().GetSize().y;
}

Vector2 TextNode::GetTextOffset() const {
    const Vector2 spare = actualSize_ - GetLayout().GetSize();
    // The spare height is negative here, and its opposite is the excess: a box of 40 with text of
    // 90 scrolls by up to 50. The offset is negated because the text moves up.
    if (IsOverflowing()) return {0, -GetScrollOffset(-spare.y, EngineServices::UiHost->GetTotalTime())};
    if (!boxLayout_ && requestedSize_ == Vector2::Zero) return Vector2::Zero;
    return {AlignmentOffset(horizontalAlignment_, spare.x), AlignmentOffset(verticalAlignment_, spare.y)};
}

void TextNode::DrawScaled(DrawContext& context) const {
    // The glyphs stay on whole units; it is the view that is scaled, about the node's position.
    BasicEffect& effect = *context.effect;
    const Matrix view = effect.GetView();
    const Vector2 pivot = GetWorldPosition();
    // Scaling about the pivot needs a shift of pivot * (1 - scale). With the pivot at 100 and a
    // scale of 2 the shift is -100, so 100 stays at 100 and 110 goes to 120.
    effect.SetView(view * Matrix::CreateTransform(pivot * (Vector2::One - GetScale()), 0, GetScale()));

    context.spriteBatch->Begin(SceneView::GetBlendState(*this), SceneView::kSamplerState, &effect);
    DrawGlyphs(context);
    context.spriteBatch->End();
    // The effect belongs to the context, so what is drawn next must find the earlier view in it.
    effect.SetView(view);
}

void TextNode::DrawGlyphs(DrawContext& context) const {
    const Texture2D& page = *font_->GetTexture();
    const Vector2 textOffset = GetTextOffset();
    const bool clipped = IsOverflowing();
    const Vector2 position = GetWorldPosition();
    const float rotation = GetWorldRotation();
    const Vector2 anchor = GetAnchorOffset();
    const Vector2 origin(std::nearbyint(anchor.x), std::nearbyint(anchor.y));
    const Color tint = GetTint();

    for (const auto& [glyph, pen] : GetLayout().GetGlyphs()) {
        Vector2 corner = textOffset + pen + Vector2(glyph->xOffset, glyph->yOffset);
        Rectangle source{glyph->x, glyph->y, glyph->width, glyph->height};
        if (clipped) ClipVertically(source, corner.y, actualSize_.y);
        if (source.IsEmpty()) continue;

        // Truncated after the sum, so each glyph lands on whole units even if the node or the
        // scrolled text does not.
        const Vector2 snapped(std::trunc(position.x + corner.x), std::trunc(position.y + corner.y));
        context.spriteBatch->Draw(page, snapped, source, tint, rotation, origin);
    }
}

}  // namespace engine
