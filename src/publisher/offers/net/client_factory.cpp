#include "publisher/offers/net/client_factory.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/device_utils.hpp"

namespace offers {
namespace {

constexpr const char* kUserIdKey = "ClientFactory_UserID";

}  // namespace

ClientFactory::ClientFactory(std::string baseUrl, std::shared_ptr<DataStore> store)
    : baseUrl_(std::move(baseUrl)),
      store_(std::move(store)),
      userId_(FindString(store_->GetDictionary(), kUserIdKey).value_or("")) {
    if (!userId_.empty()) return;
    userId_ = UserUtils::GenerateUniqueId();
    store_->GetDictionary()[kUserIdKey] = userId_;
    store_->WriteToFile();
}

RestClient& ClientFactory::GetClientForBaseUrl(const std::string& baseUrl) {
    const auto [entry, isNew] = clients_.try_emplace(baseUrl, baseUrl);
    if (isNew) {
        SetCommonAttributesForClient(entry->second);
        SetCommonCachePolicyForClient(entry->second);
    }
    return entry->second;
}

void ClientFactory::CancelAllOutstandingRequests() {
    for (auto& [baseUrl, client] : clients_) client.CancelAllRequests();
}

void ClientFactory::ClearAllClientCaches() {
    for (const auto& [baseUrl, client] : clients_) client.ClearCache();
}

}  // namespace offers
