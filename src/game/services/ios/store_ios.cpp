#include "game/services/ios/store_ios.hpp"

#include "game/services/ads/fuse_service.hpp"
#include "host/host.hpp"

namespace game {
namespace {

/// The store's codes are the game's, except that a failure may come without one.
StoreError MapError(std::optional<host::PaymentError> error) {
    return error ? static_cast<StoreError>(*error) : StoreError::Other;
}

}  // namespace

StoreIOS::StoreIOS() : store_(host::Host::Instance->GetStore()) {
    lifetime_ += store_.Observe([this](const auto& transactions) { UpdatedTransactions(transactions); });
    lifetime_ += store_.RestoreFinished.Subscribe([this] { RestoreDone.Raise(); });
}

void StoreIOS::RequestProducts(const std::vector<std::string>& keys,
                               const std::vector<const StoreCatalogItem*>&) {
    lifetime_ += store_.RequestProducts(keys, [this](const auto& products) { ReceivedResponse(products); });
}

void StoreIOS::ReceivedResponse(const std::vector<host::Product>& products) {
    std::vector<ProductReport> reports;
    for (const host::Product& product : products) {
        Price.Raise(product.key, product.GetPriceText());
        reports.push_back({product.key, product.price, product.currency});
    }
    FuseService::Instance->RegisterProductList(reports);
}

void StoreIOS::UpdatedTransactions(const std::vector<host::Transaction>& transactions) {
    for (const host::Transaction& transaction : transactions) {
        const host::TransactionState state = transaction.state;
        if (state == host::TransactionState::Purchased)
            FuseService::Instance->RegisterPurchase({transaction.productKey, transaction.id, transaction.id});
        if (state == host::TransactionState::Purchased || state == host::TransactionState::Restored)
            HandleCompleted(transaction);
        if (state == host::TransactionState::Failed) HandleFailed(transaction);
    }
}

// The store manager finishes the transaction, once its goods are in the save.
void StoreIOS::HandleCompleted(const host::Transaction& transaction) {
    LogInfo("The store has delivered {}", transaction.productKey);
    Purchased.Raise(transaction.productKey, transaction.id);
    if (transaction.state != host::TransactionState::Restored) TransactionDone.Raise(transaction.productKey);
}

void StoreIOS::HandleFailed(const host::Transaction& transaction) {
    const StoreError error = MapError(transaction.error);
    LogInfo("The payment for {} ended with code {}", transaction.productKey, static_cast<int>(error));
    Failed.Raise(error);
    TransactionDone.Raise(transaction.productKey);
    store_.FinishTransaction(transaction.id);
}

}  // namespace game
