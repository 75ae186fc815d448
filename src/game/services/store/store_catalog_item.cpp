/*
 * Decides what an item costs and what buying it does. A plain item keeps a set price and runs its
 * stored effect, and a currency pack pays into the wallet. The one-life and next-tier items
 * compute the price on every call, so their price text follows along.
 */
#include "game/services/store/store_catalog_item.hpp"

#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/wallet.hpp"

namespace game {
namespace {

constexpr const char* kUnknownPrice = "...";
constexpr float kFirstLifePrice = 10'000;

}  // namespace

StoreCatalogItem::StoreCatalogItem(int id, std::string key, Effect effect)
    : id_(id), key_(std::move(key)), priceText_(kUnknownPrice), effect_(std::move(effect)) {}

std::string StoreCatalogItem::FormatPrice(float price) {
    return MoneyText(SaturateToInt(static_cast<std::int64_t>(price)));
}

void StoreCatalogItem::SetPrice(float price) {
    price_ = price;
    priceText_ = FormatPrice(price);
}

void StoreCatalogItem::Apply() {
    // Does nothing for an item built without an effect, or after Release.
    if (effect_) effect_();
}

void CurrencyPackItem::Apply() {
    if (currency_ == Currency::Primary) {
        Wallet::Instance->AddPrimary(amount_);
    } else {
        Wallet::Instance->AddSecondary(amount_);
    }
}

float OneLifeItem::GetPrice() const {
    // The first life costs 10,000; after two purchases the next costs 30,000.
    return kFirstLifePrice * static_cast<float>(1 + purchaseCount_);
}

float NextTierItem::GetPrice() const {
    return static_cast<float>(GameManager::Instance->GetPurchaseState().GetTierThreshold());
}

bool NextTierItem::CanBuy() const {
    return !GameManager::Instance->GetPurchaseState().IsTopTier();
}

void NextTierItem::Apply() {
    PurchaseState& purchases = GameManager::Instance->GetPurchaseState();
    // Every call climbs one tier, and the top is tested only in CanBuy, so ask that first.
    purchases.SetTier(purchases.GetTier() + 1);
}

}  // namespace game
