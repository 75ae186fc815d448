#pragma once

#include "game/services/store/store_platform.hpp"
#include "host/services/store.hpp"

namespace game {

/// Sells through the host's store. From its construction on it is told of every open transaction.
class StoreIOS final : public StorePlatform {
public:
    StoreIOS();

    bool IsAvailable() const override { return true; }
    bool CanMakePayments() const override { return host::Store::CanMakePayments(); }
    void RequestProducts(const std::vector<std::string>& keys,
                         const std::vector<const StoreCatalogItem*>& consumables) override;
    void Purchase(const std::string& key) override { store_.AddPayment(key); }
    void Restore() override { store_.RestoreCompletedTransactions(); }
    bool Finish(const std::string& transactionId) override { return store_.FinishTransaction(transactionId); }
    bool IsOpen(const std::string& transactionId) override { return store_.IsOpen(transactionId); }

private:
    void UpdatedTransactions(const std::vector<host::Transaction>& transactions);
    void HandleCompleted(const host::Transaction& transaction);
    void HandleFailed(const host::Transaction& transaction);
    void ReceivedResponse(const std::vector<host::Product>& products);

    host::Store& store_;
    Lifetime lifetime_;
};

}  // namespace game
