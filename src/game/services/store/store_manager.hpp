#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "game/services/store/store_platform.hpp"

namespace game {

class IConfigurationSource;

/// A product's price has become known or has changed.
struct PriceInfo {
    std::string key;  ///< only for what the platform's store sells
    std::string priceText;
    int id = 0;
    float price = 0;  ///< only for what is sold for coins
};

/// Shows the player that the store is busy.
class IPurchaseProgressObserver {
public:
    virtual ~IPurchaseProgressObserver() = default;

    /// The player has given up waiting.
    Event<> Cancelled;

    virtual void Begin() = 0;
    virtual void End() = 0;
};

/// The shop: sells through the platform's store or for coins, and grants what was bought.
///
/// Each purchase is one save. Saves asked for by the handlers of Purchased are held back until its end.
class StoreManager final : public PassiveComponent<StoreManager> {
public:
    /// Developer tool: PurchaseItem grants without payment.
    static inline bool FreePurchases = false;

    explicit StoreManager(Game& game);

    void Initialize() override;
    void Dispose() override;

    Event<const PriceInfo&> PriceChanged;
    /// With the product id, after the item was granted. A restore raises it too.
    Event<int> Purchased;
    Event<StoreError> PurchaseFailed;

    /// Replaces the previous observer.
    void SetProgressObserver(std::shared_ptr<IPurchaseProgressObserver> observer);

    const StoreItemList& GetCatalogue() const { return catalogue_; }
    /// Null when there is none.
    StoreCatalogItem* FindCatalogueItem(int id) const;
    StoreCatalogItem* FindCoinItem(int id) const;
    OneLifeItem& GetOneLifeItem() const;

    /// Has PriceChanged raised for every product.
    void RequestProducts();
    void RaiseOwnPrices();
    /// Of a coin item or a catalogue item; empty for an unknown id.
    std::string GetPriceText(int id) const;
    /// Of a catalogue item only; for a coin price ask the item itself.
    float GetPrice(int id) const;
    void SetPrice(int coinItemId, float price);

    bool CanMakePayments() const { return platform_ && platform_->CanMakePayments(); }
    bool IsStoreAvailable() const { return platform_ && platform_->IsAvailable(); }
    void PlatformHook();

    /// Buys a catalogue item. These do nothing for an id that is not in their list.
    void PurchaseItem(int id) { Purchase(id, FreePurchases); }
    /// Gives a catalogue item for nothing.
    void GrantItem(int id) { Purchase(id, true); }
    void Purchase(int id, bool grantDirectly);
    /// Buys a coin item. A player who is short is offered a coin pack, and gets the item after it.
    void BuyWithCoins(int id);
    void RestorePurchases();

    void ApplyConfiguration(const IConfigurationSource& source);

private:
    /// A payment that was sent and has not ended.
    struct PendingPurchase {
        int productId = 0;
        bool completed = false;
    };
    /// A purchase that was reported before the saved game had been loaded.
    struct DeferredGrant {
        std::string key;
        std::string transactionId;
    };

    StoreCatalogItem* FindByKey(const std::string& key) const;
    std::vector<PendingPurchase>::iterator FindPending(int productId, bool completed);
    void CompletePurchase(StoreCatalogItem& item, bool paidWithCoins);
    void OnPrice(const std::string& key, const std::string& priceText);
    void OnPurchased(std::string key, std::string transactionId);
    void OnTransactionDone(const std::string& key);
    void OnRestoreDone();
    void OnProgressCancelled();
    void OnShortfallAnswered(bool accepted, int productId);
    void OnGameChanged();
    void FinishSavedTransactions();
    void ForgetClosedTransactions();
    void RaiseFailed(StoreError error);
    void ClearPendingCoinItem();
    void ApplyDeferredConfiguration();
    void BeginProgress();
    void EndProgress();

    std::unique_ptr<StorePlatform> platform_;
    StoreItemList catalogue_;
    StoreItemList coinItems_;
    StoreCatalogItem* pendingCoinItem_ = nullptr;
    std::shared_ptr<IPurchaseProgressObserver> progressObserver_;
    std::vector<DeferredGrant> deferredGrants_;
    std::vector<PendingPurchase> pendingPurchases_;
    std::vector<std::string> openTransactions_;  // granted, and waiting for a save to succeed
    bool configurationDeferred_ = false;
    Subscription progressCancelled_;
    Lifetime lifetime_;
};

}  // namespace game
