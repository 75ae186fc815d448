#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/nodes/tinted_node.hpp"
#include "engine/text/language_info.hpp"
#include "engine/text/text_alignment.hpp"
#include "engine/text/text_layout.hpp"

namespace engine {

class BitmapFont;

/// Draws UTF-8 text with a bitmap font, on one line or wrapped into a box. A text that the language's font
/// set cannot draw, such as a player's name in another script, is drawn from the other set if that one can;
/// characters that neither has are skipped.
///
/// Only the node's own scale counts, not its parents'; scaled text costs a batch of its own. The node keeps
/// its font until it is given another name, also when the language changes.
class TextNode : public TintedNode {
public:
    TextNode() = default;
    TextNode(std::string_view fontName, std::string_view text);

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    const std::string& GetFont() const { return fontName_; }
    /// Loading a font sets the line spacing back to 0. An empty name keeps the font in use.
    /// Throws `ContentLoadError`.
    void SetFont(std::string_view fontName);

    /// The box that the text is aligned in.
    Vector2 GetSize() const { return actualSize_; }
    /// A side of 0 follows the text.
    void SetSize(float width, float height);
    /// Switches to box layout for good: line feeds count, and lines wrap unless the width is 0.
    void SetBoxSize(float width, float height);
    bool IsBoxLayout() const { return boxLayout_; }

    void SetAlignment(TextAlignment horizontal, TextAlignment vertical);

    /// Extra units between the lines of a box.
    int GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int lineSpacing);

    /// From now on, text that is taller than its box is clipped to it and scrolls slowly through.
    void EnableAutoScroll() { autoScroll_ = true; }

    /// The colour's own alpha is replaced by the node's, which so counts twice in the drawn tint.
    void SetColor(Color color) override;
    void SetAlpha(float alpha) override;

    void SetScale(float x, float y) override;

    /// The size of the text; in box layout, the box's width and the height of all the lines.
    Vector2 MeasureText() const;

    /// Treats these characters as missing from the font, until another font is loaded.
    void ExcludeCharacters(std::string_view characters);

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    void LoadFont();
    /// The language's font, or the other set's where only that one draws the whole text.
    void ChooseFontSet();
    const TextLayout& GetLayout() const;
    bool IsOverflowing() const;
    /// Where the text's top-left corner lies in the box.
    Vector2 GetTextOffset() const;
    void DrawScaled(DrawContext& context) const;
    void DrawGlyphs(DrawContext& context) const;

    std::string text_;
    std::string fontName_;
    std::shared_ptr<const BitmapFont> font_;
    std::shared_ptr<const BitmapFont> languageFont_;
    FontSet languageSet_ = FontSet::Default;
    std::u32string excluded_;
    Vector2 requestedSize_;
    Vector2 actualSize_;
    TextAlignment horizontalAlignment_ = TextAlignment::Centre;
    TextAlignment verticalAlignment_ = TextAlignment::Centre;
    int lineSpacing_ = 0;
    bool boxLayout_ = false;
    bool autoScroll_ = false;

    mutable TextLayout layout_;
    mutable bool layoutDirty_ = true;
};

}  // namespace engine
