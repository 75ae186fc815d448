/*
 * Builds a settings row with the same caption and icon as IconRowButton, and lays an off mark over
 * the icon's centre. OnCheckedChanged then keeps the mark in step with the checked state.
 */
#include "game/ui/rows/toggle_icon_row_button.hpp"

#include <utility>

#include "game/ui/rows/icon_row_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

ToggleIconRowButton::ToggleIconRowButton(std::string name, std::string_view iconRegion,
                                         std::string_view textKey)
    : NinePatchButton(UiStyle::PanelRegion, UiStyle::BlueButtonColor, UiStyle::BlueButtonPressedColor,
                      UiStyle::ValueButtonSize.x, UiStyle::ValueButtonSize.y, UiStyle::PanelBorder,
                      std::move(name)) {
    const auto icon = AddCaptionAndIcon(*this, iconRegion, textKey);
    offMark_ = AddImage(*this, "off_mark"_region, Centred(icon->GetCentre()));
    offMark_->SetName("OffMark");
}

// The mark is set before the base class reacts, so whatever that does finds the icon up to date.
void ToggleIconRowButton::OnCheckedChanged() {
    offMark_->SetVisible(!IsChecked());
    NinePatchButton::OnCheckedChanged();
}

}  // namespace game
