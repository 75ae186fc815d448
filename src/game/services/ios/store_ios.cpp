/*
 * Passes the store's products, transactions and restores on to the game as events, and reports
 * prices and purchases to the ad service when there is one. Transactions arrive in batches at
 * `UpdatedTransactions`, which sends each to `HandleCompleted` or `HandleFailed` by its state. A
 * failed transaction is finished here, while a completed one stays open until `Finish` is called.
 */
#include "game/services/ios/store_ios.hpp"

#include "game/services/ads/fuse_service.hpp"
#include "game/services/ios/fuse_ios.hpp"
#include "host/host.hpp"

namespace game {

StoreIOS::StoreIOS() : store_(host::Host::Instance->GetStore()) {
    lifetime_ += store_.Observe([this](const auto& transactions) { UpdatedTransactions(transactions); });
    lifetime_ += store_.RestoreFinished.Subscribe([this] { RestoreDone.Raise(); });
    // A failed restore raises both events, the error first, so whoever waits for `RestoreDone` is
    // released on either outcome.
    lifetime_ += store_.RestoreFailed.Subscribe([this](const host::PaymentFailure& error) {
        Failed.Raise(MapError(error));
        RestoreDone.Raise();
    });
}

StoreIOS::~StoreIOS() {
    verification_.Reset();
}

StoreError StoreIOS::MapError(const std::optional<host::PaymentFailure>& error) {
    // The range is checked before the cast, so no value outside the enumeration is made: codes -1
    // and 9 both become `Other`, as does a missing error.
    if (!error || error->code < static_cast<int>(StoreError::Unknown) ||
        error->code > static_cast<int>(StoreError::ProductNotAvailable))
        return StoreError::Other;
    return static_cast<StoreError>(error->code);
}

// The catalogue items are not used; the keys alone say what to ask for.
void StoreIOS::RequestProducts(const std::vector<std::string>& keys,
                               const std::vector<const StoreCatalogItem*>&) {
    lifetime_ += store_.RequestProducts(keys, [this](const auto& products) { ReceivedResponse(products); });
}

void StoreIOS::ReceivedResponse(const std::vector<host::Product>& products) {
    std::vector<ProductReport> reports;
    // Only products in the store's reply get a price event; a key that the store leaves out is
    // passed over in silence.
    for (const host::Product& product : products) {
        Price.Raise(product.key, product.GetPriceText());
        reports.push_back({product.key, product.price, product.currency});
    }
    if (FuseService::Instance) FuseService::Instance->RegisterProductList(reports);
    LogInfo("The store has priced {} products", products.size());
}

void StoreIOS::EnsureVerificationSubscription() {
    if (verificationSubscribed_ || !FuseService::Instance || !FuseService::Instance->IsSessionStarted())
        return;
    auto* client = dynamic_cast<FuseIOS*>(FuseService::Instance->GetPlatform());
    if (!client) return;
    // Set only once the client is found. Until then each early return leaves it false, so the next
    // batch tries again.
    verificationSubscribed_ = true;
    verification_ = client->PurchaseVerified.Subscribe(&StoreIOS::OnPurchaseVerified);
}

// The verdict is for the ad client's own books. The store has already said whether the payment went
// through, and the goods follow that.
void StoreIOS::OnPurchaseVerified(bool, const std::string&, const std::string&) {}

void StoreIOS::UpdatedTransactions(const std::vector<host::Transaction>& transactions) {
    LogInfo("The store reports {} transactions", transactions.size());
    // Comes before the loop, so that the subscription, if it can be made yet, is in place when
    // this batch's purchases are registered.
    EnsureVerificationSubscription();
    for (const host::Transaction& transaction : transactions) {
        switch (transaction.state) {
            case host::TransactionState::Purchased:
                // Only new purchases are registered with the ad service; restored ones go straight
                // to `HandleCompleted`. The transaction's id fills both id fields.
                if (FuseService::Instance)
                    FuseService::Instance->RegisterPurchase(
                        {transaction.productKey, transaction.id, transaction.id});
                HandleCompleted(transaction);
                break;
            case host::TransactionState::Failed:
                HandleFailed(transaction, MapError(transaction.error));
                break;
            case host::TransactionState::Restored: HandleCompleted(transaction); break;
            case host::TransactionState::Purchasing:
            case host::TransactionState::Deferred: break;  // the store reports them again when they end
        }
    }
    LogInfo("The store's transactions are handled");
}

// The store manager finishes the transaction, once its goods are in the save.
void StoreIOS::HandleCompleted(const host::Transaction& transaction) {
    LogInfo("The store has delivered {}", transaction.productKey);
    Purchased.Raise(transaction.productKey, transaction.id);
    // A restored transaction gives its goods through `Purchased` but ends no purchase in progress.
    // The end of the restore as a whole is told by `RestoreDone`.
    if (transaction.state != host::TransactionState::Restored) TransactionDone.Raise(transaction.productKey);
}

// There are no goods to save first, so the transaction is finished at once, after the listeners
// have heard the error and then the end of the transaction.
void StoreIOS::HandleFailed(const host::Transaction& transaction, StoreError code) {
    LogError(code);
    Failed.Raise(code);
    TransactionDone.Raise(transaction.productKey);
    store_.FinishTransaction(transaction.id);
}

void StoreIOS::LogError(StoreError code) {
    switch (code) {
        case StoreError::Unknown:
            LogInfo("The payment failed for a reason that the store does not know");
            break;
        case StoreError::Abandoned:
            LogInfo("The payment failed: the store does not accept this client");
            break;
        case StoreError::PaymentCancelled: LogInfo("The payment was cancelled"); break;
        case StoreError::PaymentInvalid: LogInfo("The payment failed: the store found it invalid"); break;
        case StoreError::PaymentNotAllowed:
            LogInfo("The payment failed: payments are not allowed here");
            break;
        case StoreError::ProductNotAvailable:
            LogInfo("The payment failed: the product is not for sale");
            break;
        // Nothing is logged for a failure that has no known code.
        case StoreError::Other: break;
    }
}

}  // namespace game
