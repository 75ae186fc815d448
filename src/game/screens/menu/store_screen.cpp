/*
 * Fills the store with one row of cards: products for money, the next tier for coins, the cars,
 * and the restore card. Each time the screen is shown, and after each purchase while it is,
 * Rebuild releases the product cards and makes new ones that read ownership afresh. The cars'
 * cards are kept in cars_ and put back into the new row. Release lets go of the balance button and
 * of both kinds of card.
 */
#include "game/screens/menu/store_screen.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/purchase_state.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/buttons/currency_button.hpp"
#include "game/ui/cards/car_entry_panel.hpp"
#include "game/ui/cards/product_panel.hpp"
#include "game/ui/cards/staged_product_panel.hpp"

namespace game {
namespace {

// Has to match the number of level packs in kProducts, because IsOwned counts with it.
constexpr int kPackCount = 3;
/// Sold for money, in the order of the strip.
constexpr int kProducts[] = {ProductId::kBundle,
                             ProductId::kNoAds,
                             ProductId::kLastLife,
                             ProductId::kFirstLevelPack,
                             ProductId::kFirstLevelPack + 1,
                             ProductId::kFirstLevelPack + 2,
                             ProductId::kCoinDoubler,
                             ProductId::kUnlimitedFreeUses};

/// Named one by one: the ids have gaps, which the content check would take for missing pictures.
const std::map<int, const char*> kPictures = {
    {ProductId::kBundle, "product_0"_region},
    {ProductId::kNoAds, "product_1"_region},
    {ProductId::kLastLife, "product_2"_region},
    {ProductId::kFirstLevelPack, "product_3"_region},
    {ProductId::kFirstLevelPack + 1, "product_4"_region},
    {ProductId::kFirstLevelPack + 2, "product_5"_region},
    {ProductId::kCoinDoubler, "product_15"_region},
    {ProductId::kUnlimitedFreeUses, "product_16"_region},
    {ProductId::kNextTier, "product_27"_region},
    {ProductId::kRestore, "product_32"_region},
};

bool IsOwned(int productId) {
    const PurchaseState& state = GameManager::Instance->GetPurchaseState();
    switch (productId) {
        case ProductId::kBundle:
            // The bundle counts as owned once its parts are. The span skips the bundle itself and
            // takes the next 2 + 3 entries: no ads, last life and the three level packs.
            // Reordering kProducts therefore changes what the bundle stands for. The recursion
            // goes one level deep, as the bundle is not among its own parts.
            return std::ranges::all_of(std::span(kProducts).subspan(1, 2 + kPackCount), IsOwned);
        case ProductId::kNoAds: return state.unlock0;
        case ProductId::kLastLife: return state.extraUnlock;
        case ProductId::kCoinDoubler: return state.unlock2;
        case ProductId::kUnlimitedFreeUses: return state.unlock3;
        case ProductId::kNextTier: return state.IsTopTier();
        default:
            // Level packs are looked up by their product id. An id that no paid pack carries, such
            // as one that is not a pack at all, comes out as not owned.
            return std::ranges::any_of(ProfileRoot::Levels().GetPaidPacks(),
                                       [productId](const PaidLevelPack* pack) {
                                           return pack->GetProductId() == productId && pack->IsUnlocked();
                                       });
    }
}

}  // namespace

StoreScreen::StoreScreen()
    : MenuScreenBase(ScreenNames::kStore, "Store"_text),
      balance_(AddToHeader(std::make_shared<CurrencyButton>(false))) {
    // The button exists by now: the base class is constructed first, so AddToHeader can already be
    // used to initialise balance_.
    balance_->SetName("Coins");
    OnClick(*balance_, [this] { NavigateTo(ScreenNames::kCurrencyStore); });
    AddList(Orientation::Horizontal);
}

void StoreScreen::Release() {
    balance_->Release();
    for (const auto& panel : products_) panel->Release();
    for (const auto& panel : cars_) panel->Release();
}

// The loop starts at the number of cards already made, so a second showing adds none; index 0 is
// named Car1. The cards must be ready before Rebuild, which copies cars_ into the row. A purchase
// made while the screen is hidden is picked up by the Rebuild of the next showing.
void StoreScreen::OnShown() {
    // One purchase can settle several cards, as the bundle does.
    whileShown_ += StoreManager::Instance->Purchased.Subscribe([this] { Rebuild(); });
    // The cars' cards follow the store themselves, and are made once.
    for (int index = static_cast<int>(cars_.size()); index < CarCatalog::kStoreCarCount; ++index) {
        cars_.push_back(std::make_shared<CarEntryPanel>(*ProfileRoot::Cars().GetEntries().at(index)));
        cars_.back()->SetName(FormatText("Car{0}", index + 1));
    }
    Rebuild();
}

template <class Panel>
UiElementPtr StoreScreen::CreateProduct(int productId, std::function<void(int)> buy) {
    // The product needs an entry in kPictures as well as a description, since at() throws for an
    // id that is missing there.
    const ProductDescription& product = StoreCatalogBuilder::Describe(productId);
    const auto panel =
        std::make_shared<Panel>(kPictures.at(productId), productId, product.description, product.title,
                                IsOwned(productId), FormatText("Product{0}", productId));
    lifetime_ += panel->BuyRequested.Subscribe(std::move(buy));
    // Kept in products_ besides being returned for the row, so that Release and the next Rebuild
    // can release the panel.
    return products_.emplace_back(panel);
}

void StoreScreen::Rebuild() {
    // The exchange leaves products_ empty, as CreateProduct appends to it below; otherwise old
    // panels would stay among the new ones and be released again next time.
    for (const auto& panel : std::exchange(products_, {})) panel->Release();
    std::vector<UiElementPtr> cards;
    for (const int productId : kProducts) {
        cards.push_back(
            CreateProduct<ProductPanel>(productId, [](int id) { StoreManager::Instance->PurchaseItem(id); }));
    }
    // Paid for in coins through BuyWithCoins, whereas the products above go through PurchaseItem.
    cards.push_back(CreateProduct<StagedProductPanel>(
        ProductId::kNextTier, [](int id) { StoreManager::Instance->BuyWithCoins(id); }));
    cards.insert(cards.end(), cars_.begin(), cars_.end());
    cards.push_back(CreateProduct<ProductPanel>(ProductId::kRestore,
                                                [](int) { StoreManager::Instance->RestorePurchases(); }));
    // Keeps the scroll position and the selected index, so a purchase does not send the player
    // back to the start. The cards come in the same order each time, so the index still means the
    // same card.
    GetList().ReplaceItems(cards);
}

}  // namespace game
