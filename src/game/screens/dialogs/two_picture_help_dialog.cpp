#include "game/screens/dialogs/two_picture_help_dialog.hpp"

#include <string_view>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kPictureScale = 0.7f;
/// From the dialog's centre line to each picture's, in units.
constexpr float kPictureOffset = 165;

}  // namespace

TwoPictureHelpDialog::TwoPictureHelpDialog() : MessageDialogBase("TwoPictureHelpDialog") {
    SetTitle("Races"_text);
    const auto addPicture = [this](std::string_view region, float offset) {
        auto picture = Add<ImageElement>(region);
        picture->FitToSize(picture->GetSize() * kPictureScale);
        TopCentre(GetWidth() / 2 + offset, GetTitle().GetBottom()).Apply(*picture);
        return picture;
    };
    addPicture("help_race"_region, -kPictureOffset);
    const auto picture = addPicture("help_prize"_region, kPictureOffset);
    AddParagraphs("Park before your rival does to win gems."_text,
                  "Spend gems on prize cards to win new cars."_text, picture->GetBottom());
}

}  // namespace game
