/*
 * Builds a store card from a picture, a buy button at the foot and a currency amount at the top.
 * The constructor puts in stand-by texts, SetContent replaces them, and a click on the button
 * leaves through ButtonClicked with the card itself as argument.
 */
#include "game/ui/cards/styled_dialog_frame.hpp"

#include <utility>

#include "game/core/money_text.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {

StyledDialogFrame::StyledDialogFrame(std::string name, std::string_view pictureRegion, bool smallIcon)
    : CardPanel(UiStyle::DialogFrameSize, UiStyle::DialogFrameColor, std::move(name)) {
    AddImage(*this, pictureRegion, Centred(GetMiddle(), GetHeight() / 2));
    button_ = AddAtFoot(*this, UiStyle::CreateGreenTextButton("Buy"_text, UiStyle::TitleFont, "Buy"));
    lifetime_ += button_->Click.Subscribe([this] { ButtonClicked.Raise(*this); });

    const Placement header = TopCentre(GetMiddle(), UiStyle::DialogFrameHeaderY);
    const TextStyle style = DarkText(UiStyle::ValueFont);
    // Either helper yields an IconTextPanel, so SetContent need not know which icon was chosen.
    amountLine_ =
        smallIcon ? AddGemAmount(*this, "0", header, style) : AddCoinAmount(*this, "0", header, style);
}

void StyledDialogFrame::SetContent(std::string_view buttonText, int amount) {
    button_->SetText(buttonText);
    amountLine_->SetText(MoneyText(amount));
}

}  // namespace game
