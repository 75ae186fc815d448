/*
 * Lays out a picture with two lines of text below it, and fills them when SetMode is called. The
 * constructor leaves both lines empty, so the owner should call SetMode before showing the dialog.
 */
#include "game/screens/dialogs/counter_dialog.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "game/core/game_manager.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kPictureGap = 8;
constexpr float kLineHeight = 40;

}  // namespace

CounterDialog::CounterDialog() : MessageDialogBase("CounterDialog") {
    SetTitle("Life tokens"_text);
    // The lines below are placed from this picture's bottom edge. SetMode swaps the region without
    // moving them, so both pictures should be about equally high.
    picture_ = AddImage(*this, "offer_one_life"_region,
                        TopCentre(GetWidth() / 2, GetTitle().GetBottom() + kPictureGap));
    modeText_ = AddParagraph({}, picture_->GetBottom() + kPictureGap, kLineHeight);
    counterText_ = AddParagraph({}, modeText_->GetY() + kLineHeight, kLineHeight);
    counterText_->SetColor(UiStyle::BlueButtonColor);
}

void CounterDialog::SetMode(int mode) {
    const bool single = mode == 1;
    picture_->SetRegionByName(single ? "offer_one_life"_region : "offer_three_lives"_region);
    modeText_->SetText(single ? "A token has given you another life."_text
                              : "Three tokens have given you three lives."_text);
    // Set as raw text because TranslateFormat has already translated it and filled in the number.
    counterText_->SetRawText(TranslateFormat("Tokens left: {0}"_text, GameManager::Instance->GetHintCount()));
}

}  // namespace game
