/*
 * Shows the wallet's gem text as the button's own caption, between a gem picture and an optional
 * plus, and rewrites it when the wallet reports a change.
 */
#include "game/ui/buttons/secondary_currency_button.hpp"

#include "game/progression/wallet.hpp"
#include "game/ui/buttons/currency_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

SecondaryCurrencyButton::SecondaryCurrencyButton(bool pressTint, bool showAddBox)
    : StyledButton(UiStyle::WalletButtonColor,
                   pressTint ? UiStyle::WalletButtonPressedColor : UiStyle::WalletButtonColor,
                   UiStyle::WalletButtonSize, "Gems") {
    // The gem and the plus each take a square at one end.
    SetCaptionRoom({GetWidth() - 2 * GetHeight(), 0});
    SetFont(UiStyle::TitleFont);
    SetLabelColor(UiStyle::TextColor);
    // The box is made in either case and merely hidden, so the caption keeps the same room with
    // and without it.
    AddPlusBox(*this)->SetVisible(showAddBox);
    AddImage(*this, UiStyle::GemIcon, Centred(GetHeight() / 2, GetHeight() / 2), UiStyle::GemIconScale);
    // Fills the caption now instead of leaving it empty until the first change.
    OnBalanceChanged();
    lifetime_ += Wallet::Instance->SecondaryChanged.Subscribe([this] { OnBalanceChanged(); });
}

void SecondaryCurrencyButton::OnBalanceChanged() {
    SetRawText(Wallet::Instance->GetSecondaryText());
}

}  // namespace game
