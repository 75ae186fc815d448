/*
 * Builds the lists of what is sold through the platform's store and what is sold for coins, and
 * ties each product id to the code that grants it. AddItem derives the key from the id and stores
 * the effect, which looks up the game's state only when it runs. Titles, texts and list prices
 * stand apart, in a table indexed by the same id. Ids, table rows and the loops over id ranges
 * therefore have to change together.
 */
#include "game/services/store/store_catalog_builder.hpp"

#include <array>

#include "base/content_names.hpp"
#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/services/store/product_id.hpp"

namespace game {
namespace {

constexpr int kSecondaryPackAmount = 25;
constexpr int kDoubledMultiplier = 2;
constexpr int kFreeUsesInPack = 10;
constexpr float kLifeTokenPrice = 10'000;
/// Until the remote configuration gives the price of three lives.
constexpr float kThreeLivesStartPrice = 100'000;
// In the order of the ids from kFirstCoinCar on; the first car is free.
constexpr std::array<float, 4> kCoinCarPrices = {0, 100'000, 300'000, 400'000};

constexpr const char* kCoinsText = "Spend them on cars, lives and upgrades."_text;
constexpr const char* kLevelsText = "50 more levels to master."_text;
constexpr const char* kCarTitle = "New car"_text;
constexpr const char* kCarText = "Take it to the races."_text;

// By product id.
constexpr std::array<ProductDescription, ProductId::kRestore + 1> kDescriptions = {{
    {"Everything bundle"_text, "All level packs, no ads and a last life that never runs out."_text, 699},
    {"No ads"_text, "Play without advertising breaks."_text, 199},
    {"Endless lives"_text, "You never lose your last life."_text, 299},
    {"Levels 61-110"_text, kLevelsText, 199},
    {"Levels 111-160"_text, kLevelsText, 199},
    {"Levels 171-220"_text, kLevelsText, 199},
    {"Handful of coins"_text, kCoinsText, 99},
    {"Bag of coins"_text, kCoinsText, 179},
    {"Chest of coins"_text, kCoinsText, 399},
    {"Vault of coins"_text, kCoinsText, 699},
    {"Big handful of coins"_text, kCoinsText, 99},
    {"Big bag of coins"_text, kCoinsText, 179},
    {"Big chest of coins"_text, kCoinsText, 399},
    {"Big vault of coins"_text, kCoinsText, 699},
    {"25 gems"_text, "Spend them on races and prize boxes."_text, 99},
    {"Coin doubler"_text, "Earn twice the coins in every level."_text, 299},
    {"Unlimited hints"_text, "See where to go as often as you like."_text, 99},
    {kCarTitle, kCarText, 0},
    {kCarTitle, kCarText, 0},
    {kCarTitle, kCarText, 0},
    {kCarTitle, kCarText, 0},
    {kCarTitle, kCarText, 99},
    {kCarTitle, kCarText, 99},
    {kCarTitle, kCarText, 99},
    {kCarTitle, kCarText, 99},
    {kCarTitle, kCarText, 99},
    {kCarTitle, kCarText, 99},
    {"Life upgrade"_text, "Start every level with one more life."_text, 0},
    {"One life"_text, "Carry on with one more life."_text, 0},
    {"Three lives"_text, "Carry on with three more lives."_text, 0},
    {"Life token"_text, "Keep a life for when you need it."_text, 0},
    {"10 hints"_text, "See where to go ten more times."_text, 0},
    {"Restore purchases"_text, "Get back what you have bought before."_text, 0},
}};

// Returns a reference to the new item so that callers can chain SetPrice. It stays valid while the
// list grows, since the vector moves only the owning pointers.
template <class Item = StoreCatalogItem, class... Arguments>
Item& AddItem(StoreItemList& items, int id, Arguments... arguments) {
    auto item = std::make_unique<Item>(id, StoreCatalogBuilder::GetKey(id), std::move(arguments)...);
    return static_cast<Item&>(*items.emplace_back(std::move(item)));
}

StoreCatalogItem& AddCar(StoreItemList& items, int id) {
    return AddItem(items, id, [id] { ProfileRoot::Cars().UnlockByCode(id); });
}

// Slot 2 of the ordinary packs gets id 8 and the amount found 4 places after CoinPack0Amount. The
// configuration ids must keep that alternating order.
void AddCoinPacks(StoreItemList& items, int firstId, ConfigId firstAmount) {
    for (int slot = 0; slot < PurchaseState::kCoinPackSlots; ++slot) {
        // The amounts of the ordinary and the alternative packs alternate.
        AddItem<CurrencyPackItem>(items, firstId + slot, CurrencyPackItem::Currency::Primary,
                                  ConfigurationTable::Defaults().GetInt(firstAmount + 2 * slot));
    }
}

PurchaseState& Purchases() {
    return GameManager::Instance->GetPurchaseState();
}

// Repeats the effects of the single products for ads, last life and level packs, so a change to
// one of those belongs here too.
void GrantBundle() {
    Purchases().unlock0 = true;
    Purchases().extraUnlock = true;
    ProfileRoot::Levels().UnlockAllPaidPacks();
}

// Assigns the multiplier instead of multiplying, so a restore that grants it again leaves 2 and
// not 4.
void GrantCoinDoubler() {
    Purchases().unlock2 = true;
    Purchases().bonusMultiplier = kDoubledMultiplier;
}

// The token is kept in the manager's hint count. The saturating sum keeps a full counter from
// overflowing.
void GrantLifeToken() {
    GameManager::Instance->SetHintCount(SaturatingAdd(GameManager::Instance->GetHintCount(), 1));
}

void GrantFreeUses() {
    GameManager::Instance->SetFreeUseCount(
        SaturatingAdd(GameManager::Instance->GetFreeUseCount(), kFreeUsesInPack));
}

}  // namespace

// A position in this list is not a product id: without the alternative packs, id 14 directly
// follows id 9. Items have to be found by their id or key.
StoreItemList StoreCatalogBuilder::Build(bool withAlternativePacks) {
    StoreItemList items;
    AddItem(items, ProductId::kBundle, GrantBundle);
    AddItem(items, ProductId::kNoAds, [] { Purchases().unlock0 = true; });
    AddItem(items, ProductId::kLastLife, [] { Purchases().extraUnlock = true; });
    for (std::size_t pack = 0; pack < LevelCatalog::PaidPackIndices.size(); ++pack) {
        // The loop counter gives the product id, while position is the pack's place among the
        // levels. The effect captures position by value because it runs long after the loop.
        const int position = LevelCatalog::PaidPackIndices.at(pack);
        AddItem(items, ProductId::kFirstLevelPack + static_cast<int>(pack),
                [position] { ProfileRoot::Levels().SetPackUnlocked(position); });
    }
    AddCoinPacks(items, ProductId::kFirstCoinPack, ConfigId::CoinPack0Amount);
    if (withAlternativePacks) {
        AddCoinPacks(items, ProductId::kFirstAlternativeCoinPack, ConfigId::AlternativeCoinPack0Amount);
    }
    AddItem<CurrencyPackItem>(items, ProductId::kSecondaryPack, CurrencyPackItem::Currency::Secondary,
                              kSecondaryPackAmount);
    AddItem(items, ProductId::kCoinDoubler, GrantCoinDoubler);
    AddItem(items, ProductId::kUnlimitedFreeUses, [] { Purchases().unlock3 = true; });
    // Ids 21 to 26. The end is the next product's id, so a product inserted between them would
    // become a car.
    for (int id = ProductId::kFirstStoreCar; id < ProductId::kNextTier; ++id) AddCar(items, id);
    return items;
}

// The one-life and next-tier items work out their own prices, so none is set here. One life and
// three lives have no effect, and Apply does nothing for them.
StoreItemList StoreCatalogBuilder::BuildCoinItems() {
    const ConfigurationTable& defaults = ConfigurationTable::Defaults();
    StoreItemList items;
    AddItem<OneLifeItem>(items, ProductId::kOneLife);
    AddItem(items, ProductId::kThreeLives).SetPrice(kThreeLivesStartPrice);
    AddItem<NextTierItem>(items, ProductId::kNextTier);
    AddItem(items, ProductId::kLifeToken, GrantLifeToken).SetPrice(kLifeTokenPrice);
    AddItem(items, ProductId::kFreeUses, GrantFreeUses).SetPrice(defaults.GetFloat(ConfigId::FreeUsesPrice));
    // Pairs ids with prices in order: 17 costs 0, 18 costs 100,000 and 20 costs 400,000.
    int id = ProductId::kFirstCoinCar;
    for (const float price : kCoinCarPrices) AddCar(items, id++).SetPrice(price);
    return items;
}

// A negative id turns into a huge index, so at() rejects it as well. The table's size follows
// kRestore, and a forgotten last row would compile and leave null texts.
const ProductDescription& StoreCatalogBuilder::Describe(int productId) {
    return kDescriptions.at(static_cast<std::size_t>(productId));
}

// The number is part of the store's name for the product, so renumbering an id also changes its
// key.
std::string StoreCatalogBuilder::GetKey(int productId) {
    return "brellivantor." + std::to_string(productId);
}

}  // namespace game
