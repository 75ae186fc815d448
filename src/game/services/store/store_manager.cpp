/*
 * Sells through the platform's store or for coins; both routes meet in CompletePurchase, which
 * grants the item. A store payment waits in pendingPurchases_ until the platform reports its end.
 * A coin purchase beyond the balance is parked in pendingCoinItem_ and tried again when store
 * goods arrive. While either is waiting, new configuration is put off. A transaction id stays in
 * the saved game from the grant until a save has succeeded and the store has finished it, so a
 * repeated delivery grants nothing.
 */
#include "game/services/store/store_manager.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "base/saturate.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/store/coin_shortfall_offer.hpp"
#include "game/services/store/simulated_store_backend.hpp"

namespace game {
namespace {

/// More coins than a wallet can hold.
constexpr float kImpossiblePrice = 2e9f;

constexpr std::pair<int, ConfigId> kConfiguredPrices[] = {
    {ProductId::kThreeLives, ConfigId::ThreeLivesPrice},
    {ProductId::kFreeUses, ConfigId::FreeUsesPrice},
};

template <class Value, class Getter>
StoreCatalogItem* FindItem(const StoreItemList& items, const Value& value, Getter getter) {
    const auto found = std::ranges::find(items, value, getter);
    return found == items.end() ? nullptr : found->get();
}

// A reference into the state that is saved, so an insert or erase here reaches the disk with the
// next save.
std::set<std::string>& GrantedTransactions() {
    return GameManager::Instance->GetPurchaseState().grantedTransactions;
}

void ReportPurchase(const char* eventName, const StoreCatalogItem& item) {
    FuseService::Instance->RegisterEvent(eventName, "product", std::to_string(item.GetId()));
}

}  // namespace

StoreManager::StoreManager(Game& game)
    : PassiveComponent(game), catalogue_(StoreCatalogBuilder::Build(true)) {}

void StoreManager::Initialize() {
    if (platform_) return;
    coinItems_ = StoreCatalogBuilder::BuildCoinItems();
    platform_ = PlatformFactory::Current().store.Create();
    if (!platform_) platform_ = std::make_unique<SimulatedStoreBackend>();

    lifetime_ += platform_->Price.Subscribe(std::bind_front(&StoreManager::OnPrice, this));
    lifetime_ += platform_->Purchased.Subscribe(std::bind_front(&StoreManager::OnPurchased, this));
    lifetime_ += platform_->Failed.Subscribe(std::bind_front(&StoreManager::RaiseFailed, this));
    lifetime_ +=
        platform_->TransactionDone.Subscribe(std::bind_front(&StoreManager::OnTransactionDone, this));
    lifetime_ += platform_->RestoreDone.Subscribe(std::bind_front(&StoreManager::OnRestoreDone, this));
    lifetime_ +=
        CoinShortfallOffer::Answered.Subscribe(std::bind_front(&StoreManager::OnShortfallAnswered, this));
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe(
        std::bind_front(&StoreManager::ApplyConfiguration, this));
    ApplyConfiguration(FuseService::Instance->GetConfiguration());
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { OnGameChanged(); });
    lifetime_ += SaveCoordinator::Instance->Saved.Subscribe([this] { FinishSavedTransactions(); });

    RequestProducts();
}

void StoreManager::Dispose() {
    if (platform_) {
        for (const auto& item : coinItems_) item->Release();
        coinItems_.clear();
    }
    // The handlers go before the platform, because FinishSavedTransactions and
    // ForgetClosedTransactions use platform_ without a check.
    lifetime_.Clear();
    progressCancelled_.Reset();
    progressObserver_.reset();
    platform_.reset();
}

void StoreManager::SetProgressObserver(std::shared_ptr<IPurchaseProgressObserver> observer) {
    // The observer must not be null. Subscribing comes before the move, which leaves the parameter
    // empty.
    progressCancelled_ =
        observer->Cancelled.Subscribe(std::bind_front(&StoreManager::OnProgressCancelled, this));
    progressObserver_ = std::move(observer);
}

StoreCatalogItem* StoreManager::FindCatalogueItem(int id) const {
    return FindItem(catalogue_, id, &StoreCatalogItem::GetId);
}

StoreCatalogItem* StoreManager::FindCoinItem(int id) const {
    return FindItem(coinItems_, id, &StoreCatalogItem::GetId);
}

// Call it only between Initialize and Dispose, while coinItems_ is filled; the lookup's result is
// not checked for null.
OneLifeItem& StoreManager::GetOneLifeItem() const {
    return dynamic_cast<OneLifeItem&>(*FindCoinItem(ProductId::kOneLife));
}

void StoreManager::RequestProducts() {
    RaiseOwnPrices();
    std::vector<std::string> keys;
    std::vector<const StoreCatalogItem*> consumables;
    for (const auto& item : catalogue_) {
        keys.push_back(item->GetKey());
        if (item->IsConsumable()) consumables.push_back(item.get());
    }
    if (platform_) platform_->RequestProducts(keys, consumables);
}

void StoreManager::RaiseOwnPrices() {
    for (const auto& item : coinItems_)
        PriceChanged.Raise({"", item->GetPriceText(), item->GetId(), item->GetPrice()});
}

std::string StoreManager::GetPriceText(int id) const {
    const StoreCatalogItem* item = FindCoinItem(id);
    if (!item) item = FindCatalogueItem(id);
    return item ? item->GetPriceText() : std::string();
}

float StoreManager::GetPrice(int id) const {
    const StoreCatalogItem* item = FindCatalogueItem(id);
    return item ? item->GetPrice() : 0;
}

void StoreManager::SetPrice(int coinItemId, float price) {
    if (StoreCatalogItem* item = FindCoinItem(coinItemId)) item->SetPrice(price);
}

void StoreManager::PlatformHook() {
    if (platform_) platform_->Hook();
}

void StoreManager::Purchase(int id, bool grantDirectly) {
    const StoreCatalogItem* item = FindCatalogueItem(id);
    if (!item) return;
    // Stands before the platform check, so a direct grant needs no store. The empty transaction id
    // skips the test for repeated deliveries.
    if (grantDirectly) return OnPurchased(item->GetKey(), "");
    if (!platform_) return;
    BeginProgress();
    // Listed before the call, so that an event raised inside it finds the entry.
    pendingPurchases_.push_back({.productId = id});
    platform_->Purchase(item->GetKey());
}

void StoreManager::BuyWithCoins(int id) {
    StoreCatalogItem* item = FindCoinItem(id);
    if (!item) return;
    if (!item->CanBuy()) return RaiseFailed(StoreError::Abandoned);

    const int balance = Wallet::Instance->GetPrimary();
    // The fraction is cut: a price of 99.5 spends 99 coins, yet a balance of 99 is short, because
    // the test below uses the uncut price.
    const int price = SaturateToInt(static_cast<std::int64_t>(item->GetPrice()));
    if (static_cast<float>(balance) < item->GetPrice()) {
        // Set before the offer is shown, in case the answer comes at once. With 50 coins and a
        // price of 120 the item waits; a pack of 100 makes 150, and the retry leaves 30.
        pendingCoinItem_ = item;
        CoinShortfallOffer::Show(balance, price);
        return;
    }

    LogInfo("Buying product {} for {} coins", id, price);
    // Covers the spending, the statistics and the grant, so that no save holds the price without
    // the goods.
    const SaveHold hold;
    Wallet::Instance->SpendPrimary(price);
    PlayerStats::Add(GameManager::Instance->GetPlayerStats().coinsSpent, price);
    CompletePurchase(*item, true);
}

void StoreManager::RestorePurchases() {
    if (!platform_) return;
    BeginProgress();
    platform_->Restore();
}

void StoreManager::ApplyConfiguration(const IConfigurationSource& source) {
    // What the player has agreed to buy must not change under their hands.
    configurationDeferred_ = pendingCoinItem_ || !pendingPurchases_.empty();
    // The source is not kept: ApplyDeferredConfiguration reads the current one when the wait is
    // over.
    if (configurationDeferred_) return;

    const auto setAmount = [&](int id, ConfigId amount) {
        if (auto* pack = dynamic_cast<CurrencyPackItem*>(FindCatalogueItem(id))) {
            pack->SetAmount(source.GetIntAtLeast(amount, 1));
        }
    };
    // Product ids run one apart and configuration ids two apart: slot 3 takes product
    // kFirstCoinPack + 3 and amount CoinPack0Amount + 6.
    for (int slot = 0; slot < PurchaseState::kCoinPackSlots; ++slot) {
        setAmount(ProductId::kFirstCoinPack + slot, ConfigId::CoinPack0Amount + 2 * slot);
        setAmount(ProductId::kFirstAlternativeCoinPack + slot,
                  ConfigId::AlternativeCoinPack0Amount + 2 * slot);
    }
    for (const auto& [id, priceId] : kConfiguredPrices) {
        const float price = source.GetFloat(priceId);
        // A negative, NaN or too large price gives way to the default; zero is accepted.
        SetPrice(id, price >= 0 && price < kImpossiblePrice
                         ? price
                         : ConfigurationTable::Defaults().GetFloat(priceId));
    }
    RaiseOwnPrices();
}

StoreCatalogItem* StoreManager::FindByKey(const std::string& key) const {
    return FindItem(catalogue_, key, &StoreCatalogItem::GetKey);
}

std::vector<StoreManager::PendingPurchase>::iterator StoreManager::FindPending(int productId,
                                                                               bool completed) {
    return std::ranges::find_if(pendingPurchases_, [&](const PendingPurchase& purchase) {
        return purchase.productId == productId && purchase.completed == completed;
    });
}

// The caller holds saves back, so that the price, the goods and the transaction's id are saved together.
void StoreManager::CompletePurchase(StoreCatalogItem& item, bool paidWithCoins) {
    item.Apply();
    Purchased.Raise(item.GetId());
    GameManager::Instance->RaiseChanged();
    GameManager::Instance->Save("a purchase");

    if (paidWithCoins) {
        // This may be the parked item on its retry; left in place, it would be bought again after
        // the next store purchase.
        ClearPendingCoinItem();
        ReportPurchase("Coin purchase", item);
        return;
    }
    // A grant without a waiting payment, such as a restored item, is not reported. The mark tells
    // OnTransactionDone that the payment did not fail.
    if (const auto pending = FindPending(item.GetId(), false); pending != pendingPurchases_.end()) {
        pending->completed = true;
        ReportPurchase("Store purchase", item);
    }
    // The goods just granted may be the coin pack that the parked item waited for. If the balance
    // is still short, the offer is shown again.
    if (pendingCoinItem_) BuyWithCoins(pendingCoinItem_->GetId());
}

void StoreManager::OnPrice(const std::string& key, const std::string& priceText) {
    LogInfo("The price of {} is {}", key, priceText);
    StoreCatalogItem* item = FindByKey(key);
    if (!item) return;
    item->SetPriceText(priceText);
    PriceChanged.Raise({key, priceText, item->GetId(), 0});
}

void StoreManager::OnPurchased(std::string key, std::string transactionId) {
    LogInfo("Purchased {}", key);
    // Before the load there is no saved list of granted ids to check against, so the purchase
    // waits for OnGameChanged.
    if (!SaveCoordinator::Instance->IsLoaded()) {
        LogInfo("The purchase of {} waits for the saved game", key);
        // One entry per transaction is enough. Direct grants share the empty id, so they are not
        // compared and each is kept.
        const bool repeated = !transactionId.empty() && std::ranges::count(deferredGrants_, transactionId,
                                                                           &DeferredGrant::transactionId) > 0;
        if (!repeated) deferredGrants_.push_back({std::move(key), std::move(transactionId)});
        return;
    }
    StoreCatalogItem* item = FindByKey(key);
    if (!item) return RaiseFailed(StoreError::Other);

    const SaveHold hold;
    if (!transactionId.empty()) {
        // Noted even when the goods were granted before, so that the next save leads to Finish.
        openTransactions_.push_back(transactionId);
        const bool grantedBefore = !GrantedTransactions().insert(transactionId).second;
        if (grantedBefore) {
            GameManager::Instance->Save("a purchase was delivered again");
            return;
        }
    }
    CompletePurchase(*item, false);
}

void StoreManager::OnTransactionDone(const std::string& key) {
    const StoreCatalogItem* item = FindByKey(key);
    if (!item) return;

    // Of two payments for one product, one completed and one not, the completed entry is taken to
    // be the one that ended.
    auto pending = FindPending(item->GetId(), true);
    if (pending == pendingPurchases_.end()) pending = FindPending(item->GetId(), false);
    if (pending == pendingPurchases_.end()) return;
    // By index: a handler of the failure may start another purchase, which moves the list.
    const auto index = pending - pendingPurchases_.begin();
    // An end without goods is a failure, and RaiseFailed also drops the parked coin item.
    if (!pending->completed) RaiseFailed(StoreError::Abandoned);
    if (index < std::ssize(pendingPurchases_)) pendingPurchases_.erase(pendingPurchases_.begin() + index);

    // The progress display and the configuration wait for the last payment. With an entry still
    // listed, ApplyConfiguration would only defer again.
    if (!pendingPurchases_.empty()) return;
    EndProgress();
    ApplyDeferredConfiguration();
}

void StoreManager::OnRestoreDone() {
    EndProgress();
}

// The payment stays open: if it goes through after all, it is still granted.
void StoreManager::OnProgressCancelled() {
    // Also drops the parked coin item, so a late coin pack brings only its coins. The pending
    // entry stays until TransactionDone.
    RaiseFailed(StoreError::Abandoned);
    EndProgress();
}

void StoreManager::OnShortfallAnswered(bool accepted, int productId) {
    if (accepted) {
        PurchaseItem(productId);
    } else {
        RaiseFailed(StoreError::Abandoned);
    }
}

void StoreManager::OnGameChanged() {
    if (!SaveCoordinator::Instance->IsLoaded()) return;
    ForgetClosedTransactions();
    // The list is emptied before the loop, because a grant raises the change event and can lead
    // back here.
    for (const DeferredGrant& grant : std::exchange(deferredGrants_, {}))
        OnPurchased(grant.key, grant.transactionId);
}

// An id that is no longer listed was lost to a reload before it was saved; the store will deliver it again.
void StoreManager::FinishSavedTransactions() {
    // An id that the store does not finish leaves this list but stays in the saved set, so a later
    // delivery is recognised.
    for (const std::string& id : std::exchange(openTransactions_, {})) {
        if (GrantedTransactions().contains(id) && platform_->Finish(id)) GrantedTransactions().erase(id);
    }
    ForgetClosedTransactions();
}

// A crash between the store's finish and the next save leaves a finished id in the save. Only an open
// transaction can be delivered again, so only open ones need to be remembered.
void StoreManager::ForgetClosedTransactions() {
    std::erase_if(GrantedTransactions(), [this](const std::string& id) { return !platform_->IsOpen(id); });
}

void StoreManager::RaiseFailed(StoreError error) {
    LogInfo("A purchase failed with code {}", static_cast<int>(error));
    ClearPendingCoinItem();  // first: a handler may ask for another
    PurchaseFailed.Raise(error);
}

void StoreManager::ClearPendingCoinItem() {
    // The pointer is cleared first, since ApplyConfiguration defers while it is set.
    if (std::exchange(pendingCoinItem_, nullptr)) ApplyDeferredConfiguration();
}

void StoreManager::ApplyDeferredConfiguration() {
    if (configurationDeferred_) ApplyConfiguration(FuseService::Instance->GetConfiguration());
}

void StoreManager::BeginProgress() {
    // The local copy keeps the observer alive if the call replaces it through SetProgressObserver.
    if (const auto observer = progressObserver_) observer->Begin();
}

// May come twice for one Begin: after the player cancels, and again when the payment ends.
void StoreManager::EndProgress() {
    if (const auto observer = progressObserver_) observer->End();
}

}  // namespace game
