#pragma once

#include <string>
#include <vector>

#include "base/event.hpp"
#include "game/prelude.hpp"
#include "game/services/store/product_id.hpp"

namespace game {

class StoreCatalogItem;

/// The platform's store.
///
/// A payment ends with Purchased or Failed, and then TransactionDone. A restore raises Purchased for each
/// permanent item owned, then RestoreDone. A transaction reported by Purchased stays open, and is reported
/// again at the next start, until Finish is called for it; that may happen inside the raise.
class StorePlatform {
public:
    virtual ~StorePlatform() = default;

    Event<const std::string& /*key*/, const std::string& /*priceText*/> Price;
    Event<const std::string& /*key*/, const std::string& /*transactionId*/> Purchased;
    Event<StoreError> Failed;
    Event<const std::string& /*key*/> TransactionDone;
    Event<> RestoreDone;

    virtual void Restore() = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Purchase(const std::string& key) = 0;
    virtual bool CanMakePayments() const = 0;
    virtual void Hook() {}
    virtual void RequestProducts(const std::vector<std::string>& keys,
                                 const std::vector<const StoreCatalogItem*>& consumables) = 0;
    /// The goods are saved. True when the store will never report the transaction again.
    virtual bool Finish(const std::string& transactionId) = 0;
    /// Whether the store may still report the transaction: it is open and its goods may be delivered again.
    virtual bool IsOpen(const std::string& transactionId) = 0;
};

}  // namespace game
