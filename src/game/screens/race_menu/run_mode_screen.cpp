/*
 * Lists the selected car and one card for each race option, and takes a click on an option to the
 * next step. Choose compares the cost with the wallet, stores the choice in the shared settings
 * and opens the reveal popup, which reads it from there. A choice that costs too much opens the
 * purchase helper instead. No gems are taken here.
 */
#include "game/screens/race_menu/run_mode_screen.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/subscription.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/dialogs/two_picture_help_dialog.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/purchase_helper.hpp"
#include "game/screens/race_menu/item_reveal_popup.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/cards/offer_card.hpp"
#include "game/ui/cards/selected_car_card.hpp"

namespace game {

// The popup is given the member settings_, because the parameter has been moved from by then, and
// the purchase helper reads the position of balance_. Both depend on the order in which the class
// declares its members.
RunModeScreen::RunModeScreen(std::shared_ptr<RunSettings> settings)
    : MenuScreenBase(ScreenNames::kRunMode, "Race"_text),
      settings_(std::move(settings)),
      balance_(AddGemBalance()),
      carCard_(std::make_shared<SelectedCarCard>()),
      revealPopup_(std::make_shared<ItemRevealPopup>(settings_)),
      purchaseHelper_(std::make_shared<PurchaseHelper>(balance_->GetX(), balance_->GetY())) {
    carCard_->SetName("Car");
    lifetime_ += carCard_->ButtonClicked.Subscribe([this] { NavigateTo(ScreenNames::kCarSelect); });
    std::vector<UiElementPtr> cards = {carCard_};
    for (const RunChoice& choice : LevelRunManager::Instance->GetOptions()) {
        // The car card is already in the list, so the size starts at 1 and the names run Stake1,
        // Stake2 and so on.
        const auto card = std::make_shared<OfferCard>(choice, FormatText("Stake{0}", cards.size()));
        lifetime_ +=
            card->Clicked.Subscribe([this](const OfferCard& clicked) { Choose(clicked.GetOffer()); });
        cards.push_back(card);
    }
    AddList(Orientation::Horizontal);
    GetList().SetItems(cards);
    // Index 0 is the car, so the first stake is selected.
    GetList().SetSelectedIndex(1);
}

void RunModeScreen::Release() {
    revealOpen_.Reset();
    revealPopup_->Release();
    purchaseHelper_->Release();
    balance_->Release();
    carCard_->Release();
}

void RunModeScreen::OnShown() {
    carCard_->Refresh();
    purchaseHelper_->Attach();
    // Undoes Attach when whileShown_ is cleared. The lambda holds its own reference to the helper,
    // so it does not depend on the screen's member.
    whileShown_ += Subscription::OnReset([helper = purchaseHelper_] { helper->Detach(); });
    ShowHelpOnce<TwoPictureHelpDialog>(GameManager::Instance->GetSettings().raceHelpPending);
}

void RunModeScreen::Choose(const RunChoice& choice) {
    // A cost equal to the balance passes: with 50 gems a stake of 50 can be chosen, but one of 51
    // cannot.
    if (choice.cost > Wallet::Instance->GetSecondary()) return purchaseHelper_->Show();
    settings_->SetChoice(&choice);
    // The popup reads the same flag to pick the default opponent, and it reads the level number
    // from these settings, so they must be settled before it opens.
    if (GameManager::Instance->GetSettings().firstRunPending) {
        settings_->Reset();
    } else {
        settings_->Randomize();
    }
    revealOpen_ = OpenPopup(revealPopup_);
}

}  // namespace game
