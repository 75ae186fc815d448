/*
 * Shows the wallet's coin text on a button and rewrites it when the wallet reports a change. The
 * plus box is shared with other balance buttons through a free function.
 */
#include "game/ui/buttons/currency_button.hpp"

#include "game/progression/wallet.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr float kReadoutMargin = 12;
constexpr float kPlusBoxSide = 60;

}  // namespace

CurrencyButton::CurrencyButton(bool plain)
    : StyledButton(UiStyle::CurrencyButtonColor,
                   plain ? UiStyle::CurrencyButtonColor : UiStyle::CurrencyButtonPressedColor,
                   UiStyle::CurrencyButtonSize, "Coins") {
    // The box is added first because its X bounds the text: with the box at 300, a margin on each
    // side leaves 300 - 24 = 276.
    const float room = AddPlusBox(*this)->GetX() - 2 * kReadoutMargin;
    readout_ =
        AddCoinAmount(*this, Wallet::Instance->GetPrimaryText(), MiddleLeft(kReadoutMargin, GetHeight() / 2),
                      {UiStyle::ValueFont, UiStyle::TextColor, room});
    lifetime_ += Wallet::Instance->PrimaryChanged.Subscribe(
        [this] { readout_->SetText(Wallet::Instance->GetPrimaryText()); });
}

UiElementPtr AddPlusBox(UiElement& button) {
    // Gives the box the same gap above, below and to the right: a button 80 high leaves (80 - 60)
    // / 2 = 10.
    const float margin = (button.GetHeight() - kPlusBoxSide) / 2;
    const auto box = AddAt(button, UiStyle::CreatePanel(kPlusBoxSide, kPlusBoxSide, UiStyle::BlueButtonColor),
                           MiddleRight(button.GetWidth() - margin, button.GetHeight() / 2));
    AddImage(*box, "icon_plus"_region, CentredIn(*box));
    return box;
}

}  // namespace game
