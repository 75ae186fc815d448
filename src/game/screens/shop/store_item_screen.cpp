/*
 * Sells gems and coins from a horizontal row of cards, with the gems at index 0 and the coin packs
 * after them. Prices and amounts come from the store catalogue and are written to the cards by
 * Refresh, both at the start and whenever the store reports new prices. The wallet's offer can
 * make one coin pack free. Its state is read when the screen is shown and after the offer is used,
 * then cached in offerActive_, which decides both the card's label and what a press does.
 */
#include "game/screens/shop/store_item_screen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/purchase_state.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_catalog_item.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/buttons/currency_button.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/cards/styled_dialog_frame.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kBalanceGap = 10;  // units

/// The pack that the wallet's one-time offer gives away.
constexpr int kOfferPack = 2;

constexpr NameFamily kCoinPictures{"store_coins_{0}"_region, 1, 4};
// Each coin slot needs its own picture, so changing the number of slots without the pictures stops
// the build.
static_assert(kCoinPictures.GetCount() == PurchaseState::kCoinPackSlots);

// A product missing from the catalogue throws instead of leaving a card without a price, so the
// ids used here must all be in the catalogue.
const StoreCatalogItem& GetProduct(int id) {
    const StoreCatalogItem* item = StoreManager::Instance->FindCatalogueItem(id);
    if (!item) throw std::logic_error(fmt::format("The store does not sell product {}", id));
    return *item;
}

int GetCoinPackId(int pack) {
    return GameManager::Instance->GetPurchaseState().GetCoinPackId(pack);
}

}  // namespace

// The coin button is placed from the right edge, the gem balance from the coin button, and the
// title is limited by the gem balance, so these steps depend on their order. The cards must exist
// before Refresh fills them.
StoreItemScreen::StoreItemScreen() : TitledScreen(kName, "Coins and gems"_text) {
    coinButton_ = AddAt(*this, std::make_shared<CurrencyButton>(true),
                        MiddleRight(GetWidth() - UiStyle::ListRightMargin, GetHeaderHeight() / 2));
    balanceButton_ = AddAt(*this, std::make_shared<SecondaryCurrencyButton>(false, false),
                           MiddleRight(coinButton_->GetX() - kBalanceGap, GetHeaderHeight() / 2));
    LimitTitle(balanceButton_->GetX());
    BuildCards();
    // Each balance leads to its own packs: the gems' card first, then the coins'.
    OnClick(lifetime_, balanceButton_, [this] { cardList_->ScrollToItem(0); });
    OnClick(lifetime_, coinButton_, [this] { ShowCoinPacks(); });
    Wallet::Instance->GetCompanion();  // starts to look for an offer
    Refresh();
    SetVisible(false);
    lifetime_ += Shown.Subscribe([this] { ReadOffer(); });
}

void StoreItemScreen::BuildCards() {
    cardList_ = GetContent().Add<ScrollList>("Packs");
    cardList_->SetOrientation(Orientation::Horizontal);

    packCard_ = std::make_shared<StyledDialogFrame>("Gems", "store_gems"_region, true);
    lifetime_ += packCard_->ButtonClicked.Subscribe(
        [] { StoreManager::Instance->PurchaseItem(ProductId::kSecondaryPack); });
    std::vector<UiElementPtr> cards{packCard_};
    for (int pack = 0; pack < PurchaseState::kCoinPackSlots; ++pack) {
        // Slots count from 0 but names and pictures from 1: pack 2 is called Coins3 and uses
        // picture 1 + 2 = 3.
        const auto card = std::make_shared<StyledDialogFrame>(
            fmt::format("Coins{}", pack + 1), FormatText(kCoinPictures.format, kCoinPictures.first + pack),
            false);
        card->SetTag(pack);
        lifetime_ += card->ButtonClicked.Subscribe([this, pack] { OnCoinCardPressed(pack); });
        cards.push_back(card);
        coinCards_.push_back(card);
    }
    // The gap depends on the width of a finished card, so it can only be chosen once a card
    // exists.
    cardList_->SetSpacing(ChooseCardGap(packCard_->GetWidth(), GetWidth() - UiStyle::ListMargin));
    for (const UiElementPtr& card : cards) cardList_->AddItem(card);
    cardList_->SetViewportSize(GetWidth() - UiStyle::ListMargin - UiStyle::ListRightMargin, 0);
    MiddleLeft(UiStyle::ListMargin, GetContent().GetHeight() / 2).Apply(*cardList_);
    rowAids_.Attach(*cardList_);
}

bool StoreItemScreen::LoadContent() {
    priceChanged_ = StoreManager::Instance->PriceChanged.Subscribe([this] { Refresh(); });
    return true;
}

void StoreItemScreen::UnloadContent() {
    priceChanged_.Reset();
    // With no coin cards, GetFocusedElement returns null and ShowCoinPacks does nothing.
    coinCards_.clear();
}

void StoreItemScreen::Update(const GameTime& gameTime) {
    cardList_->Update(gameTime);
    FollowMouseWheel(*cardList_);
    rowAids_.Update();
    // Comes last, so that it corrects the position left by the list, the wheel and the row aids in
    // this frame.
    FollowFocus();
}

void StoreItemScreen::FollowFocus() {
    const UiElement* card = EngineServices::UiHost->GetFocusManager().GetFocused();
    // The exchange comes first, so the new focus is recorded even when the function then returns.
    // Acting only on a change lets the player scroll away from a focused card without being pulled
    // back. Sharing a parent with the gems' card is what marks an element as part of this row.
    if (std::exchange(focusedCard_, card) == card || !card || card->GetParent() != packCard_->GetParent())
        return;
    // These are the scroll positions that put the card's left edge at the list's left and its
    // right edge at the list's right. For a card from 500 to 800 in a list 600 wide they are -500
    // and -200, so position 0 becomes -200, while -300 already shows the whole card and stays.
    const float furthest = -card->GetX();
    const float nearest = cardList_->GetWidth() - card->GetRight();
    cardList_->SetScrollPosition(std::clamp(cardList_->GetScrollPosition(), furthest, nearest));
}

void StoreItemScreen::Release() {
    balanceButton_->Release();
    coinButton_->Release();
}

void StoreItemScreen::Refresh() {
    for (int pack = 0; pack < std::ssize(coinCards_); ++pack) {
        const StoreCatalogItem& item = GetProduct(GetCoinPackId(pack));
        // Uses the cached offer state, so a price change does not ask the wallet again.
        const bool free = pack == kOfferPack && offerActive_;
        coinCards_[pack]->SetContent(free ? Translate("Free"_text) : item.GetPriceText(), item.GetAmount());
    }
    const StoreCatalogItem& gems = GetProduct(ProductId::kSecondaryPack);
    packCard_->SetContent(gems.GetPriceText(), gems.GetAmount());
}

void StoreItemScreen::ReadOffer() {
    offerActive_ = Wallet::Instance->IsOfferAvailable();
    Refresh();
}

void StoreItemScreen::ShowCoinPacks() {
    // Item 0 is the gems' card, so the first coin pack is item 1.
    if (!coinCards_.empty()) cardList_->ScrollToItem(1);
}

void StoreItemScreen::OnCoinCardPressed(int pack) {
    // The product id is looked up at the moment of the press, not captured when the card was
    // built, just as Refresh looks it up for the price.
    if (pack != kOfferPack || !offerActive_) return StoreManager::Instance->PurchaseItem(GetCoinPackId(pack));
    Wallet::Instance->TriggerOfferPurchase();
    // Reads the state again, so that the card shows its price as soon as the wallet reports the
    // offer as gone.
    ReadOffer();
}

FocusGrid StoreItemScreen::GetGrid() {
    return {{coinCards_.begin(), coinCards_.end()}};
}

UiElement* StoreItemScreen::GetFocusedElement() {
    return coinCards_.empty() ? nullptr : coinCards_.front().get();
}

}  // namespace game
