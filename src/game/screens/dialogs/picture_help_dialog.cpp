/*
 * Shows the album picture with two wrapped texts below it. The texts are first laid out at their
 * natural height and then shrunk together if they would reach the main button.
 */
#include "game/screens/dialogs/picture_help_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
/// The picture reaches up into the title's lower margin.
constexpr float kPictureRise = 8;
constexpr float kTextGap = 8;
constexpr float kTextMargin = 30;

}  // namespace

PictureHelpDialog::PictureHelpDialog() : MessageDialogBase("PictureHelpDialog") {
    SetTitle("Your album"_text);
    const auto picture = AddImage(*this, "help_album"_region,
                                  TopCentre(GetWidth() / 2, GetTitle().GetBottom() - kPictureRise));
    picture->SetName("AlbumPicture");
    // Wrapped at their width, however many lines that takes.
    const TextStyle text{UiStyle::LabelFont, UiStyle::TextColor, GetWidth() - kTextMargin, GetHeight()};
    // The dialog's full height is allowed here, so this limit alone does not keep the texts off
    // the button. The last call does that.
    const auto first = AddLabel(*this, "Every prize box holds four pieces and a reward."_text,
                                TopCentre(GetWidth() / 2, picture->GetBottom() + kTextGap), text);
    const auto second = AddLabel(*this, "Ten pieces that you already have buy another box."_text,
                                 TopCentre(GetWidth() / 2, first->GetBottom()), text);
    // Needs both texts in place, as it measures them. The gap is 0 because the second starts right
    // at the first one's bottom, and the width is the one they were wrapped at.
    KeepAboveMainButton(*first, *second, 0, text.maxWidth);
}

}  // namespace game
