#include "game/screens/dialogs/pack_unlocked_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kPictureGap = 12;
constexpr float kTextGap = 5;

}  // namespace

PackUnlockedDialog::PackUnlockedDialog(const LevelPack& pack) : MessageDialogBase("Pack " + pack.GetName()) {
    SetTitle("New levels!"_text);
    const auto picture = AddImage(*this, "pack_picture"_region,
                                  TopCentre(GetWidth() / 2, GetTitle().GetBottom() + kPictureGap));
    AddImage(*picture, "icon_play"_region,
             Centred(picture->GetWidth() / 2, picture->GetHeight() / 2 - kPictureGap));
    const float top = picture->GetBottom() + kTextGap;
    AddParagraph({}, top, GetMainButton().GetY() - top)
        ->SetRawText(TranslateFormat("Levels {0} to {1} are now open."_text, pack.GetFirstLevel(),
                                     pack.GetLastLevel()));
}

}  // namespace game
