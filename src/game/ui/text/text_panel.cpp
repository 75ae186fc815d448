#include "game/ui/text/text_panel.hpp"

#include <algorithm>

namespace game {

TextPanel::TextPanel(std::string_view font, std::string_view text) : UiElement("TextPanel") {
    label_ = AddRawLabel(*this, text, {}, {std::string(font)});
    label_->SetName("Text");
    Layout();
}

void TextPanel::SetText(std::string_view text) {
    label_->SetRawText(text);
    Layout();
}

void TextPanel::SetPlacement(Placement placement, float maxWidth) {
    placement_ = placement;
    maxWidth_ = maxWidth;
    Layout();
}

void TextPanel::Layout() {
    // From the constructor this is the panel's own lead; a subclass lays out again in its own.
    const Vector2 lead = GetLeadSize();  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    label_->SetRoom(maxWidth_ > 0 ? std::max(1.0f, maxWidth_ - lead.x) : 0);
    SetSize(lead.x + label_->GetWidth(), std::max(lead.y, label_->GetHeight()));
    label_->SetPlacement(MiddleRight(GetWidth(), GetHeight() / 2));
    if (placement_) placement_->Apply(*this);
}

}  // namespace game
