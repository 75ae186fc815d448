/*
 * Spreads the message dialog over the whole screen and puts a card in its middle, with the
 * achievement's picture on the left and two texts on the right. FillScreen comes before the card,
 * because the card is centred in the dialog's new size.
 */
#include "game/screens/dialogs/info_record_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kTitleGap = 15;
constexpr float kPictureGap = 15;
constexpr float kTextMargin = 10;

}  // namespace

InfoRecordDialog::InfoRecordDialog(const AchievementDefinition& record)
    : MessageDialogBase("Achievement " + record.id) {
    SetTitle("Achievement unlocked!"_text);
    // Ends the title kTitleGap above the card. On a screen 600 high with a card of 200, that is
    // (600 - 200) / 2 - 15 = 185.
    FillScreen((ScreenSize().y - UiStyle::GoalPanelSize.y) / 2 - kTitleGap);
    UiElement& card = *AddAt(*this, UiStyle::CreatePanel(UiStyle::GoalPanelSize, UiStyle::GoalPanelColor),
                             CentredIn(*this));

    // Half the height serves for both axes, so a square picture has the same margin at the left,
    // top and bottom.
    const auto picture = AddImage(card, record.textC, Centred(card.GetHeight() / 2, card.GetHeight() / 2));
    const float left = picture->GetRight() + kPictureGap;
    const float width = card.GetWidth() - left - kTextMargin;
    const auto heading = AddLabel(card, record.captionKey, TopLeft(left, picture->GetY()),
                                  {UiStyle::LabelFont, UiStyle::TextColor, width});
    // The detail gets the height left between the heading and the picture's lower edge.
    AddLabel(card, record.detailKey, TopLeft(left, heading->GetBottom()),
             {UiStyle::CaptionFont, UiStyle::TextColor, width, picture->GetBottom() - heading->GetBottom()});
}

}  // namespace game
