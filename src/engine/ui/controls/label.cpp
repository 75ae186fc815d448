/*
 * Lays a text out in the element's box through a text node that is created by the first Layout.
 * Setters store their value and then run Layout or update the node if there is one. Layout hands
 * font, spacing and text to the node, fills in a width or height of 0 from the text, and places
 * the node at the aligned edge. The label's own size changes go through ResizeQuietly, so
 * OnSizeChanged reacts only to sizes set from outside, and measuredHeight_ tells a measured height
 * from one set by hand.
 */
#include "engine/ui/controls/label.hpp"

#include <utility>

#include "engine/scene/nodes/text_node.hpp"
#include "engine/text/localization_manager.hpp"

namespace engine {
namespace {

Anchor ToAnchor(TextAlignment alignment) {
    if (alignment == TextAlignment::Near) return Anchor::Near;
    return alignment == TextAlignment::Centre ? Anchor::Centre : Anchor::Far;
}

/// From the middle of a box to the edge that the text is aligned to.
float EdgeOffset(TextAlignment alignment, float extent) {
    // In a box 200 wide, Near gives -100, Centre 0 and Far 100.
    if (alignment == TextAlignment::Near) return -extent / 2;
    return alignment == TextAlignment::Centre ? 0 : extent / 2;
}

}  // namespace

Label::Label(std::string_view fontName, std::string_view textKey) : fontName_(fontName) {
    // A subclass's constructor finishes what its own SetRawText would add.
    if (!textKey.empty()) Label::SetRawText(Translate(textKey));
}

void Label::SetText(std::string_view key) {
    SetRawText(Translate(key));
}

void Label::SetRawText(std::string_view text) {
    if (text_ == text) return;
    text_ = text;
    Layout();
}

void Label::Clear() {
    text_.clear();
    measuredHeight_.reset();
    if (textNode_) {
        textNode_->SetText({});
        textNode_->SetSize(0, 0);
    }
    // Quietly, because an ordinary resize would lay the empty text out at once and measure that.
    // The zero size makes the next Layout measure.
    ResizeQuietly(0, 0);
}

Vector2 Label::MeasureText() const {
    return textNode_ ? textNode_->MeasureText() : Vector2();
}

void Label::SetFont(std::string_view fontName) {
    if (fontName_ == fontName) return;
    fontName_ = fontName;
    Layout();
}

void Label::SetAlignment(TextAlignment horizontal, TextAlignment vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    Layout();
}

void Label::SetWordWrap(bool wrap) {
    // Only a real change of wrapping may replace a measured height; setting the same value again
    // just repeats the layout.
    const bool changed = std::exchange(wordWrap_, wrap) != wrap;
    if (!wrap && textNode_ && textNode_->IsBoxLayout()) {
        // A text node never leaves box layout.
        std::exchange(textNode_, nullptr)->SetParent(nullptr);
    }
    Layout(changed);
}

void Label::SetLineSpacing(int spacing) {
    lineSpacing_ = spacing;
    // Without a node the stored spacing waits for the first Layout. Only a wrapped text is
    // measured again.
    if (textNode_) Layout(wordWrap_);
}

void Label::EnableAutoScroll() {
    autoScroll_ = true;
    if (textNode_) textNode_->EnableAutoScroll();
}

void Label::SetDisabledColor(Color color) {
    disabledColor_ = color;
    ApplyColor();
}

void Label::SetScale(float scale) {
    scale_ = scale;
    if (textNode_) textNode_->SetUniformScale(scale * boxScale_);
}

void Label::SetScaledBox(Vector2 box, float scale) {
    boxScale_ = scale;
    measuredHeight_.reset();
    // A box of 200 by 50 at scale 1.5 gives a size of 300 by 75; PlaceText divides by the scale
    // again, so the lines still break at 200.
    ResizeQuietly(box.x * scale, box.y * scale);
    Layout();
    // A node that existed before still has the old box scale. The call is qualified so that a
    // subclass's override does not run.
    Label::SetScale(scale_);
}

void Label::OnSizeChanged() {
    if (resizingItself_) return;
    // Another height than the measured one was set by hand and must last. After a measured 60, a
    // resize to 300 by 60 still lets a wrapped text be measured anew, while 300 by 80 stays 80.
    if (measuredHeight_ != GetHeight()) measuredHeight_.reset();
    if (textNode_) Layout(wordWrap_ && GetWidth() != laidOutWidth_);
}

void Label::Layout(bool remeasureHeight) {
    if (!textNode_) CreateTextNode();
    textNode_->SetFont(fontName_);
    textNode_->SetLineSpacing(lineSpacing_);  // after the font, which resets it
    textNode_->SetText(text_);

    // A height of 0 asks for measuring. A height set by hand has no measuredHeight_ and so is kept
    // even when a new measurement is requested.
    const float height = remeasureHeight && measuredHeight_ ? 0 : GetHeight();
    if (GetWidth() == 0 || height == 0) TakeSizeFromText(height);
    PlaceText();
}

// Setters skip a missing node, so a new one has to be given the scale, opacity, scrolling and
// colour stored so far. This also serves the node that replaces one dropped by SetWordWrap.
void Label::CreateTextNode() {
    textNode_ = AddNode<TextNode>();
    textNode_->SetUniformScale(scale_ * boxScale_);
    textNode_->SetAlpha(GetEffectiveOpacity());
    if (autoScroll_) textNode_->EnableAutoScroll();
    ApplyColor();
}

/// Completes a size of the present width and `height` from the text, wherever it is 0.
void Label::TakeSizeFromText(float height) {
    SetTextBox(GetWidth(), height);
    const Vector2 size = textNode_->GetSize();
    // Recorded only when the height really came from the text, not when just the width was
    // missing.
    if (height == 0) measuredHeight_ = size.y;
    ResizeQuietly(size.x, size.y);
}

void Label::ResizeQuietly(float width, float height) {
    const bool wasResizing = std::exchange(resizingItself_, true);
    SetSize(width, height);
    // Restores the earlier value rather than false, so that a nested call does not lift the guard
    // of the outer one.
    resizingItself_ = wasResizing;
}

void Label::PlaceText() {
    // OnSizeChanged compares with this width to see whether wrapped lines may break differently.
    laidOutWidth_ = GetWidth();
    SetTextBox(GetWidth() / boxScale_, GetHeight() / boxScale_);
    // Position and anchor use the same edge, so a change of scale makes the text grow away from
    // that edge.
    textNode_->SetPositionWithAnchor(EdgeOffset(horizontal_, GetWidth()), EdgeOffset(vertical_, GetHeight()),
                                     ToAnchor(horizontal_), ToAnchor(vertical_));
    textNode_->SetAlignment(horizontal_, vertical_);
}

void Label::SetTextBox(float width, float height) {
    // With nothing to wrap at, the first text is measured as one line and so gives the box its width.
    if (wordWrap_ && (width != 0 || textNode_->IsBoxLayout())) {
        textNode_->SetBoxSize(width, height);
    } else {
        textNode_->SetSize(width, height);
    }
}

void Label::ApplyColor() {
    if (textNode_) textNode_->SetColor(IsEnabled() ? GetColor() : disabledColor_);
}

void Label::OnOpacityChanged() {
    UiElement::OnOpacityChanged();
    if (textNode_) textNode_->SetAlpha(GetEffectiveOpacity());
}

UiElementPtr Label::CreateInstance() const {
    return std::make_shared<Label>();
}

void Label::CopyTo(UiElement& target) const {
    UiElement::CopyTo(target);
    auto* label = dynamic_cast<Label*>(&target);
    if (!label) return;
    // The fields are written directly, since each setter would lay the copy out on its own; one
    // Layout at the end does it for all.
    label->fontName_ = fontName_;
    label->text_ = text_;
    label->disabledColor_ = disabledColor_;
    label->horizontal_ = horizontal_;
    label->vertical_ = vertical_;
    label->wordWrap_ = wordWrap_;
    label->lineSpacing_ = lineSpacing_;
    label->measuredHeight_ = measuredHeight_;
    // Dividing undoes the multiplication in SetScaledBox: 300 at scale 1.5 is passed as 200 and
    // becomes 300 again.
    if (boxScale_ != 1) label->SetScaledBox(GetSize() / boxScale_, boxScale_);
    if (textNode_) label->Layout();
}

}  // namespace engine
