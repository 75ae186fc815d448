#include "game/screens/dialogs/pack_unlocked_dialog.hpp"

#include <string>
#include <string_view>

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
constexpr float kPictureGap = 30;
constexpr float kTextGap = 5;
/// The play mark stands a little above the middle of the picture.
constexpr float kPlayMarkRise = 12;

// Only the word is translated: the marks around the numbers read the same in every language.
constexpr std::string_view kRangeOpen = " (";
constexpr std::string_view kRangeMark = " - ";
constexpr std::string_view kRangeClose = ")";

std::string GetRangeText(const LevelPack& pack) {
    std::string text = Translate("Levels"_text);
    text += kRangeOpen;
    text += std::to_string(pack.GetFirstLevel());
    text += kRangeMark;
    text += std::to_string(pack.GetLastLevel());
    text += kRangeClose;
    return text;
}

}  // namespace

PackUnlockedDialog::PackUnlockedDialog(const LevelPack& pack) : MessageDialogBase("Pack " + pack.GetName()) {
    SetTitle("New levels!"_text);
    const auto picture = AddImage(*this, "pack_picture"_region,
                                  TopCentre(GetWidth() / 2, GetTitle().GetBottom() + kPictureGap));
    picture->SetName("PackPicture");
    AddImage(*picture, "icon_play"_region,
             Centred(picture->GetWidth() / 2, picture->GetHeight() / 2 - kPlayMarkRise));
    const float top = picture->GetBottom() + kTextGap;
    AddParagraph({}, top, GetMainButton().GetY() - top)->SetRawText(GetRangeText(pack));
}

}  // namespace game
