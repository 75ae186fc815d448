#include "game/ui/rows/icon_row_button.hpp"

#include <utility>

#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kCaptionX = 30;
/// From the right edge to the icon's centre.
constexpr float kIconMargin = 59;
constexpr float kGap = 12;
/// Between the caption and the icon, wide enough that the off mark over a toggle's icon stays clear too.
constexpr float kIconGap = 20;

}  // namespace

IconRowButton::IconRowButton(std::string name, std::string_view iconRegion, std::string_view textKey)
    : StyledButton(UiStyle::BlueButtonColor, UiStyle::BlueButtonPressedColor, UiStyle::ValueButtonSize,
                   std::move(name)) {
    AddCaptionAndIcon(*this, iconRegion, textKey);
}

std::shared_ptr<ImageElement> AddCaptionAndIcon(UiElement& row, std::string_view iconRegion,
                                                std::string_view textKey) {
    const float middle = row.GetHeight() / 2;
    auto icon = AddImage(row, iconRegion, Centred(row.GetWidth() - kIconMargin, middle));
    AddLabel(
        row, textKey, MiddleLeft(kCaptionX, middle),
        {UiStyle::TitleFont, Color::White, icon->GetX() - kIconGap - kCaptionX, row.GetHeight() - 2 * kGap});
    return icon;
}

}  // namespace game
