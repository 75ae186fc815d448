/*
 * Stacks a picture and a caption in the middle of a radio button, sharing out the height they
 * leave free.
 */
#include "game/ui/buttons/icon_caption_button.hpp"

#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kCaptionMargin = 10;

}  // namespace

IconCaptionButton::IconCaptionButton(std::string_view iconRegion, std::string_view captionKey)
    : NinePatchRadioButton(UiStyle::PanelRegion, UiStyle::LabelButtonColor, UiStyle::LabelButtonPressedColor,
                           UiStyle::LabelButtonTextColor, UiStyle::IconCaptionButtonSize.x,
                           UiStyle::IconCaptionButtonSize.y, UiStyle::PanelBorder) {
    // The place given here is provisional, since ArrangeColumn sets the final one once both
    // heights are known.
    const auto icon = AddImage(*this, iconRegion, {});
    const float spare = GetHeight() - icon->GetHeight();
    const auto caption = AddLabel(
        *this, captionKey, TopCentre(0, 0),
        {UiStyle::LabelFont, UiStyle::Shade, GetWidth() - kCaptionMargin, spare - 3 * kCaptionMargin});
    // Three equal gaps: above, between and below. With 90 spare the caption may be 60 high, which
    // leaves 30 / 3 = 10 for each.
    ArrangeColumn({icon, caption}, (spare - caption->GetHeight()) / 3, CentredIn(*this));
}

}  // namespace game
