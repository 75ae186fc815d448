#include "game/screens/dialogs/picture_help_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

PictureHelpDialog::PictureHelpDialog() : MessageDialogBase("PictureHelpDialog") {
    SetTitle("Your album"_text);
    const auto picture =
        AddImage(*this, "help_album"_region, TopCentre(GetWidth() / 2, GetTitle().GetBottom()));
    AddParagraphs("Every prize box holds four pieces and a reward."_text,
                  "Ten pieces that you already have buy another box."_text, picture->GetBottom());
}

}  // namespace game
