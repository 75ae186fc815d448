#pragma once

#include <map>
#include <memory>
#include <string>

#include "publisher/offers/net/rest_client.hpp"
#include "publisher/offers/store/data_store.hpp"

namespace offers {

/// Keeps one client for each server, and the identifier of this installation. Subclasses give the clients
/// their headers and their cache.
class ClientFactory {
public:
    ClientFactory(std::string baseUrl, std::shared_ptr<DataStore> store);
    virtual ~ClientFactory() = default;

    const std::string& GetUserId() const { return userId_; }
    DataStore& GetDataStore() const { return *store_; }

    RestClient& GetClientForBaseUrl(const std::string& baseUrl);
    /// The client of the server that the factory was made for.
    RestClient& GetBaseClient() { return GetClientForBaseUrl(baseUrl_); }

    void CancelAllOutstandingRequests();
    void ClearAllClientCaches();

protected:
    virtual void SetCommonAttributesForClient(RestClient& /*client*/) {}
    virtual void SetCommonCachePolicyForClient(RestClient& /*client*/) {}

private:
    std::string baseUrl_;
    std::shared_ptr<DataStore> store_;
    std::string userId_;
    std::map<std::string, RestClient> clients_;
};

}  // namespace offers
