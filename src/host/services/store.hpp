#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/state_file.hpp"
#include "host/prelude.hpp"

namespace host {

struct Product {
    std::string key;
    std::string title;  ///< in English
    double price = 0;
    std::string currency;
    bool consumable = false;

    /// `$0.99`
    std::string GetPriceText() const;
};

enum class TransactionState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

/// The codes that this store gives. A real store may give others, and newer ones, so a failure carries its
/// code as a plain number.
enum class PaymentError {
    Unknown = 0,
    ClientInvalid = 1,
    Cancelled = 2,
    PaymentInvalid = 3,
    NotAllowed = 4,
    ProductNotAvailable = 5
};

/// Why a transaction failed.
struct PaymentFailure {
    int code = 0;

    explicit PaymentFailure(int code) : code(code) {}
    explicit PaymentFailure(PaymentError error) : code(static_cast<int>(error)) {}
    bool operator==(const PaymentFailure&) const = default;
};

struct Transaction {
    std::string id;
    std::string productKey;
    TransactionState state = TransactionState::Purchasing;
    /// Only a failed transaction may have one, and even that one may come without.
    std::optional<PaymentFailure> error;
};

/// A store in which no money changes hands. It keeps the queue that a real one would: a purchase is on disk
/// before it is reported, and is reported again at every start until it is finished.
/// Every answer comes from the main-thread queue.
class Store {
public:
    Store();

    /// Subscribe through `Observe`.
    using Observer = std::function<void(const std::vector<Transaction>&)>;
    /// The observer is first told of the transactions that are still open.
    Subscription Observe(Observer observer);
    /// The end of every restore that went through.
    Event<> RestoreFinished;
    /// The end of a restore that did not; it has reported nothing.
    Event<const PaymentFailure&> RestoreFailed;

    /// False when the setting `store.payments` is `off`.
    static bool CanMakePayments();
    /// Keys that the store does not know are left out.
    Subscription RequestProducts(const std::vector<std::string>& keys,
                                 std::function<void(std::vector<Product>)> completion);

    /// Asks the player to confirm. When `store.payments` is a number, the payment fails with that number as
    /// its code, so that the game can be tried with codes that a real store may send.
    void AddPayment(const std::string& productKey);
    /// Reports each permanent item that is owned. When `store.payments` is a number, it fails with that code.
    void RestoreCompletedTransactions();
    /// True when the transaction will never be reported again.
    bool FinishTransaction(const std::string& id);
    /// Whether this store made that transaction, and it is still open.
    bool IsOpen(const std::string& id);

private:
    const Product* FindProduct(std::string_view key);
    void Complete(const Product& product);
    void Fail(const std::string& productKey, PaymentFailure error);
    void Report(std::vector<Transaction> transactions);

    StateFile state_;
    std::optional<std::vector<Product>> products_;  // read on first use
    Event<const std::vector<Transaction>&> updated_;
    Lifetime lifetime_;
};

}  // namespace host
