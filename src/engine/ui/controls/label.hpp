#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/text_alignment.hpp"
#include "engine/ui/controls/control_style.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class TextNode;

/// A text in the element's colour, aligned in the element's box.
///
/// A width or height of 0 is taken from the text, once: later texts are laid into that same box until Clear
/// is called. Only a wrapped label measures its height again, when its width, wrapping or line spacing
/// changes and nobody has set the height by hand.
class Label : public UiElement {
public:
    explicit Label(std::string_view fontName = {}, std::string_view textKey = {});

    /// Shows the key's translation.
    void SetText(std::string_view key);
    /// Shows the text as it is: for players' names and the like.
    virtual void SetRawText(std::string_view text);
    const std::string& GetText() const { return text_; }
    std::string GetDisplayedText() const override { return text_; }
    /// Empties the text and the size, so that the next text is measured afresh.
    void Clear();
    /// The room that the text needs: its own width, or the box's when wrapped, by the height of its lines.
    Vector2 MeasureText() const;

    void SetFont(std::string_view fontName);
    const std::string& GetFont() const { return fontName_; }

    void SetAlignment(TextAlignment horizontal, TextAlignment vertical);
    void SetHorizontalAlignment(TextAlignment alignment) { SetAlignment(alignment, vertical_); }
    void SetVerticalAlignment(TextAlignment alignment) { SetAlignment(horizontal_, alignment); }
    TextAlignment GetHorizontalAlignment() const { return horizontal_; }
    TextAlignment GetVerticalAlignment() const { return vertical_; }

    /// Without it a line feed shows as a space.
    void SetWordWrap(bool wrap);
    bool GetWordWrap() const { return wordWrap_; }
    void SetLineSpacing(int spacing);
    int GetLineSpacing() const { return lineSpacing_; }
    /// Lets a wrapped text that is taller than the box scroll by itself.
    void EnableAutoScroll();

    void SetDisabledColor(Color color);
    Color GetDisabledColor() const { return disabledColor_; }

    float GetScale() const override { return scale_; }
    /// Scales the text about the point it is aligned to; the size stays.
    void SetScale(float scale) override;

    /// Null until the label has been laid out.
    const TextNode* GetTextNode() const { return textNode_.get(); }

protected:
    /// Lays the text out in `box`, draws it `scale` times as large and takes the size that results.
    void SetScaledBox(Vector2 box, float scale);

    void OnSizeChanged() override;
    void OnOpacityChanged() override;
    void OnColorChanged() override { ApplyColor(); }
    void OnEnabledChanged() override { ApplyColor(); }
    UiElementPtr CreateInstance() const override;
    void CopyTo(UiElement& target) const override;

private:
    void Layout(bool remeasureHeight = false);
    void CreateTextNode();
    void TakeSizeFromText(float height);
    void ResizeQuietly(float width, float height);
    void PlaceText();
    void SetTextBox(float width, float height);
    void ApplyColor();

    std::shared_ptr<TextNode> textNode_;
    std::string fontName_;
    std::string text_;
    Color disabledColor_ = kControlGrey;
    TextAlignment horizontal_ = TextAlignment::Near;
    TextAlignment vertical_ = TextAlignment::Near;
    /// The height last taken from the text, until the owner sets another.
    std::optional<float> measuredHeight_;
    float laidOutWidth_ = 0;
    float scale_ = 1;
    float boxScale_ = 1;
    int lineSpacing_ = 0;
    bool wordWrap_ = false;
    bool autoScroll_ = false;
    bool resizingItself_ = false;
};

}  // namespace engine
