/*
 * Sizes a label's box to its text and shrinks text that outgrows its room. A change of text,
 * placement or room ends in Fit, which measures the text node, sets box and scale, and then
 * applies the stored placement to the new size.
 */
#include "game/ui/text/fitted_label.hpp"

#include <utility>

#include "engine/scene/nodes/text_fit.hpp"
#include "engine/scene/nodes/text_node.hpp"

namespace game {
namespace {

/// Keeps a text that just fits its box from wrapping.
constexpr float kSlack = 2;

TextAlignment ToAlignment(Anchor anchor) {
    if (anchor == Anchor::Near) return TextAlignment::Near;
    return anchor == Anchor::Centre ? TextAlignment::Centre : TextAlignment::Far;
}

}  // namespace

FittedLabel::FittedLabel(std::string_view textKey, Placement placement, TextStyle style)
    : Label(style.font, textKey), room_(style.maxWidth, style.maxHeight) {
    SetColor(style.color);
    SetWordWrap(true);  // so that line feeds count; Fit leaves every line the room it needs
    // This makes the first Fit, so `room_` must be set by now; Label's constructor cannot reach
    // the overrides here.
    SetPlacement(placement);
}

void FittedLabel::SetRawText(std::string_view text) {
    if (text == GetText()) return;
    Label::SetRawText(text);
    Fit();
}

void FittedLabel::SetPlacement(Placement placement) {
    placement_ = placement;
    SetAlignment(ToAlignment(placement.horizontal), TextAlignment::Centre);
    Fit();
}

void FittedLabel::SetRoom(float maxWidth, float maxHeight) {
    room_ = {maxWidth, maxHeight};
    Fit();
}

void FittedLabel::Fit() {
    TextFit fit = FitText(*GetTextNode(), room_);
    // The slack goes into the box before the placement is applied, so anchoring counts it: a
    // fitted width of 100 becomes 102.
    fit.box.x += kSlack;
    fitScale_ = fit.scale;
    SetScaledBox(fit.box, fit.scale);
    placement_.Apply(*this);
}

std::shared_ptr<FittedLabel> AddLabel(UiElement& parent, std::string_view textKey, Placement placement,
                                      TextStyle style) {
    return parent.Add<FittedLabel>(textKey, placement, std::move(style));
}

std::shared_ptr<FittedLabel> AddRawLabel(UiElement& parent, std::string_view text, Placement placement,
                                         TextStyle style) {
    auto label = AddLabel(parent, {}, placement, std::move(style));
    label->SetRawText(text);
    return label;
}

}  // namespace game
