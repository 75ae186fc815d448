/*
 * Shows a card for each kind of prize box in a sideways list, with the gem balance in the header.
 * The cards are made by the first Refresh and only updated by later ones. A chosen card passes its
 * kind to the base's OpenBox.
 */
#include "game/screens/album/item_rows_screen.hpp"

#include <memory>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/screens/album/item_screen_base.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/cards/inventory_item_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

ItemRowsScreen::ItemRowsScreen()
    : ItemScreenBase(ScreenNames::kPrizeBoxes, "Prize boxes"_text), balance_(AddGemBalance()) {
    AddList(Orientation::Horizontal);
    CreateFlow(true, *balance_);
}

// The base's UnloadContent also calls ReleaseFlow, which does nothing the second time. Before the
// first Refresh there are no cards to reset.
void ItemRowsScreen::Release() {
    ReleaseFlow();
    balance_->Release();
    for (const auto& card : cards_) card->ResetMarkers();
}

void ItemRowsScreen::Refresh() {
    for (const auto& card : cards_) card->Refresh();
    // On the first call the loop above had nothing to update, and the cards are built below.
    if (!cards_.empty()) return;

    constexpr float kTitleY = 14;  // units
    for (const ItemKind kind : kItemKinds) {
        const PrizeBox box(ToPrizeBoxType(kind));
        // The size is read before the card is added, so the names start at Box0.
        const auto card =
            std::make_shared<InventoryItemButton>(box.GetName(), kind, FormatText("Box{0}", cards_.size()));
        AddLabel(*card, box.GetTitle(), TopCentre(card->GetWidth() / 2, kTitleY),
                 {UiStyle::LabelFont, UiStyle::TextColor, card->GetWidth() - 2 * kTitleY});
        lifetime_ += card->ItemChosen.Subscribe([this](ItemKind chosen) { OpenBox(chosen); });
        cards_.push_back(card);
    }
    GetList().SetItems({cards_.begin(), cards_.end()});
}

}  // namespace game
