#include "host/services/store.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/config.hpp"
#include "base/data_folder.hpp"
#include "base/encoding.hpp"
#include "base/main_thread.hpp"
#include "base/parse.hpp"
#include "framework/files/bundle.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace host {
namespace {

constexpr const char* kProductFile = "host/products.json";
constexpr const char* kOpen = "open";    // transaction id to product key
constexpr const char* kOwned = "owned";  // product key to the id of the transaction that bought it

std::vector<Product> LoadProducts() {
    const auto list = ParseJson(Bundle::ReadAll(kProductFile));
    if (!list || !list->is_array())
        throw std::runtime_error(fmt::format("{} is not a JSON array", kProductFile));
    std::vector<Product> products;
    for (const Json& entry : *list) {
        const auto key = FindString(entry, "key");
        const auto price = FindNumber(entry, "price");
        if (!key || !price)
            throw std::runtime_error(fmt::format("{}: a product lacks its key or price", kProductFile));
        products.push_back({*key, FindString(entry, "title").value_or(*key), *price,
                            FindString(entry, "currency").value_or("USD"),
                            FindBoolean(entry, "consumable").value_or(false)});
    }
    return products;
}

/// The code that `store.payments` makes every payment fail with.
std::optional<int> GetForcedFailure() {
    return ParseInteger(Config::Current().Get("store.payments", "on"));
}

}  // namespace

std::string Product::GetPriceText() const {
    return currency == "USD" ? fmt::format("${:.2f}", price) : fmt::format("{:.2f} {}", price, currency);
}

Store::Store() : state_(DataFolder::Get() / "host/store.json") {}

Subscription Store::Observe(Observer observer) {
    std::vector<Transaction> open;
    for (const auto& [id, key] : state_.GetTable(kOpen).items()) {
        if (key.is_string()) open.push_back({id, key.get<std::string>(), TransactionState::Purchased});
    }
    if (!open.empty()) Report(std::move(open));
    return updated_.Subscribe(std::move(observer));
}

bool Store::CanMakePayments() {
    return Config::Current().Get("store.payments", "on") != "off";
}

const Product* Store::FindProduct(std::string_view key) {
    if (!products_) products_ = LoadProducts();
    const auto found = std::ranges::find(*products_, key, &Product::key);
    return found == products_->end() ? nullptr : &*found;
}

Subscription Store::RequestProducts(const std::vector<std::string>& keys,
                                    std::function<void(std::vector<Product>)> completion) {
    std::vector<Product> known;
    for (const std::string& key : keys) {
        if (const Product* product = FindProduct(key)) known.push_back(*product);
    }
    return MainThread::Post(
        [known = std::move(known), completion = std::move(completion)] { completion(known); });
}

void Store::AddPayment(const std::string& productKey) {
    if (const std::optional<int> code = GetForcedFailure()) {
        Fail(productKey, PaymentFailure(*code));
        return;
    }
    const Product* product = FindProduct(productKey);
    if (!product || !CanMakePayments()) {
        Fail(productKey,
             PaymentFailure(product ? PaymentError::NotAllowed : PaymentError::ProductNotAvailable));
        return;
    }
    auto sheet = std::make_shared<Sheet>(Host::Localize("Confirm your purchase"_text));
    sheet->AddText(Host::Localize(product->title), {.size = 30, .align = TextAlign::Centre});
    sheet->AddText(product->GetPriceText(),
                   {.size = 26, .color = palette::kBlue, .align = TextAlign::Centre});
    sheet->AddText(
        Host::Localize(
            "This is a pretend store. No real money is involved and you will not be charged."_text),
        {.size = 19, .align = TextAlign::Centre});
    sheet->AddChoices(
        {{Host::Localize("Cancel"_text), palette::kBlue,
          [this, product] { Fail(product->key, PaymentFailure(PaymentError::Cancelled)); }},
         {Host::Localize("Buy"_text), palette::kGreen, [this, product] { Complete(*product); }}},
        0);
    Host::Instance->GetModals().Present(std::move(sheet));
}

void Store::Complete(const Product& product) {
    const std::string id = CreateUuid();
    state_.GetTable(kOpen)[id] = product.key;
    if (!product.consumable) state_.GetTable(kOwned)[product.key] = id;
    if (state_.TrySave()) {
        Report({{id, product.key, TransactionState::Purchased}});
    } else {
        Fail(product.key, PaymentFailure(PaymentError::Unknown));
    }
}

void Store::Fail(const std::string& productKey, PaymentFailure error) {
    Report({{CreateUuid(), productKey, TransactionState::Failed, error}});
}

void Store::RestoreCompletedTransactions() {
    if (const std::optional<int> code = GetForcedFailure()) {
        lifetime_ +=
            MainThread::Post([this, failure = PaymentFailure(*code)] { RestoreFailed.Raise(failure); });
        return;
    }
    std::vector<Transaction> restored;
    for (const auto& owned : state_.GetTable(kOwned).items())
        restored.push_back({CreateUuid(), owned.key(), TransactionState::Restored});
    if (!restored.empty()) Report(std::move(restored));
    lifetime_ += MainThread::Post([this] { RestoreFinished.Raise(); });
}

bool Store::FinishTransaction(const std::string& id) {
    return state_.GetTable(kOpen).erase(id) == 0 || state_.TrySave();
}

bool Store::IsOpen(const std::string& id) {
    return state_.GetTable(kOpen).contains(id);
}

void Store::Report(std::vector<Transaction> transactions) {
    lifetime_ +=
        MainThread::Post([this, transactions = std::move(transactions)] { updated_.Raise(transactions); });
}

}  // namespace host
