/*
 * Puts an icon in front of a TextPanel's text. The base class does the layout and asks GetLeadSize
 * how much room the icon takes; OnSizeChanged centres the icon in the panel's height.
 */
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr float kIconGap = 8;

std::shared_ptr<IconTextPanel> AddAmount(UiElement& parent, std::string_view text, Placement placement,
                                         const TextStyle& style, std::string_view icon, float iconScale) {
    auto panel = parent.Add<IconTextPanel>(style.font, text, icon, iconScale);
    panel->SetTextColor(style.color);
    panel->SetPlacement(placement, style.maxWidth);
    return panel;
}

}  // namespace

IconTextPanel::IconTextPanel(std::string_view font, std::string_view text, std::string_view iconRegion,
                             float iconScale)
    : TextPanel(font, text) {
    icon_ = Add<ImageElement>(iconRegion, "Icon");
    icon_->SetScale(iconScale);
    // The base constructor laid out with its own empty lead, as overrides are not reached from
    // there; this pass needs `icon_` and makes room for it.
    Layout();
}

Vector2 IconTextPanel::GetLeadSize() const {
    // An icon 40 wide at scale 0.5 takes 20 + 8 = 28, so a `maxWidth` of 200 leaves the text 172.
    return icon_->GetSize() * icon_->GetScale() + Vector2(kIconGap, 0);
}

void IconTextPanel::OnSizeChanged() {
    icon_->SetCentre(icon_->GetWidth() * icon_->GetScale() / 2, GetHeight() / 2);
}

std::shared_ptr<IconTextPanel> AddCoinAmount(UiElement& parent, std::string_view text, Placement placement,
                                             const TextStyle& style) {
    return AddAmount(parent, text, placement, style, UiStyle::CoinIcon, 1);
}

std::shared_ptr<IconTextPanel> AddGemAmount(UiElement& parent, std::string_view text, Placement placement,
                                            const TextStyle& style, float iconScale) {
    return AddAmount(parent, text, placement, style, UiStyle::GemIcon, iconScale);
}

}  // namespace game
