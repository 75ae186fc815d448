#include "game/screens/dialogs/two_picture_help_dialog.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kPictureScale = 0.7f;
// Units.
/// From a quarter of the dialog's width in, towards its middle: the pictures' centres.
constexpr float kPictureInset = 15;
/// The pictures reach up into the title's lower margin.
constexpr float kPictureRise = 40;
constexpr float kTextGap = 30;
constexpr float kTitleClearance = 8;
constexpr float kTextMargin = 30;

}  // namespace

TwoPictureHelpDialog::TwoPictureHelpDialog() : MessageDialogBase("TwoPictureHelpDialog") {
    SetTitle("Races"_text);
    const float top = GetTitle().GetBottom() - kPictureRise;
    const auto addPicture = [&](std::string_view region, std::string name, float x) {
        auto picture = Add<ImageElement>(region, std::move(name));
        picture->FitToSize(picture->GetSize() * kPictureScale);
        TopCentre(x, top).Apply(*picture);
        return picture;
    };
    const auto left = addPicture("help_race"_region, "RacePicture", GetWidth() / 4 + kPictureInset);
    const auto right = addPicture("help_prize"_region, "PrizePicture", GetWidth() * 3 / 4 - kPictureInset);
    // A long title shrinks to stand clear of the pictures beside it.
    GetTitle().SetRoom(right->GetX() - left->GetRight() - 2 * kTitleClearance);
    // Wrapped at their width, however many lines that takes.
    const TextStyle text{UiStyle::LabelFont, UiStyle::TextColor, GetWidth() - kTextMargin, GetHeight()};
    const float below = std::max(left->GetBottom(), right->GetBottom());
    const auto first = AddLabel(*this, "Park before your rival does to win gems."_text,
                                TopCentre(GetWidth() / 2, below), text);
    const auto second = AddLabel(*this, "Spend gems on prize cards to win new cars."_text,
                                 TopCentre(GetWidth() / 2, first->GetBottom() + kTextGap), text);
    KeepAboveMainButton(*first, *second, kTextGap, text.maxWidth);
}

}  // namespace game
