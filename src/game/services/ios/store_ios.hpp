#pragma once

#include <optional>

#include "game/services/store/store_platform.hpp"
#include "host/services/store.hpp"

namespace game {

/// Sells through the host's store. From its construction on it is told of every open transaction.
class StoreIOS final : public StorePlatform {
public:
    StoreIOS();
    /// Stops listening to the ad client's verdicts on purchases.
    ~StoreIOS() override;

    bool IsAvailable() const override { return true; }
    bool CanMakePayments() const override { return host::Store::CanMakePayments(); }
    void RequestProducts(const std::vector<std::string>& keys,
                         const std::vector<const StoreCatalogItem*>& consumables) override;
    void Purchase(const std::string& key) override { store_.AddPayment(key); }
    void Restore() override { store_.RestoreCompletedTransactions(); }
    bool Finish(const std::string& transactionId) override { return store_.FinishTransaction(transactionId); }
    bool IsOpen(const std::string& transactionId) override { return store_.IsOpen(transactionId); }

    /// Listens, once, to the ad client's verdicts on the purchases registered with it. That client can only
    /// be listened to once its session has started, so every batch of transactions tries again until then.
    void EnsureVerificationSubscription();

    /// The game's code for the store's failure: the store's own codes 0 to 5, and 6 for a failure without a
    /// code or with one that this game does not know.
    static StoreError MapError(const std::optional<host::PaymentFailure>& error);

private:
    void UpdatedTransactions(const std::vector<host::Transaction>& transactions);
    void HandleCompleted(const host::Transaction& transaction);
    void HandleFailed(const host::Transaction& transaction, StoreError code);
    static void LogError(StoreError code);
    static void OnPurchaseVerified(bool verified, const std::string& transactionId,
                                   const std::string& originalTransactionId);
    void ReceivedResponse(const std::vector<host::Product>& products);

    host::Store& store_;
    bool verificationSubscribed_ = false;
    Subscription verification_;
    Lifetime lifetime_;
};

}  // namespace game
