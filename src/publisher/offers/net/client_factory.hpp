#pragma once

#include <map>
#include <memory>
#include <string>

#include "publisher/offers/net/rest_client.hpp"
#include "publisher/offers/store/data_store.hpp"

namespace offers {

/// Keeps one client for each server, and the identifier of this installation. Subclasses give the clients
/// their headers and their cache.
///
/// An absolute address is split into the base that picks the client and the path that is asked of it. The
/// path's query is escaped once more, so `%20` in a query is asked for as `%2520`.
class ClientFactory {
public:
    ClientFactory(std::string baseUrl, std::shared_ptr<DataStore> store);
    virtual ~ClientFactory() = default;
    ClientFactory(const ClientFactory&) = delete;
    ClientFactory& operator=(const ClientFactory&) = delete;

    const std::string& GetBaseUrl() const { return baseUrl_; }
    const std::string& GetUserId() const { return userId_; }
    DataStore& GetDataStore() const { return *store_; }
    std::string GetUnameForDevice() const;

    /// Made on first use, and kept for as long as the factory.
    RestClient& GetClientForBaseUrl(const std::string& baseUrl);
    /// The client of the server that the factory was made for.
    RestClient& GetBaseClient() { return GetClientForBaseUrl(baseUrl_); }

    /// The path with its query, escaped, of an absolute address.
    static std::string GetRelativePathForUrl(const std::string& url);
    /// What is left of the address once its relative path is cut off the end. A bare path belongs to the
    /// factory's own server; an address that does not end in its path goes to the scheme, host and port.
    std::string GetDomainForUrl(const std::string& url) const;
    std::string GetDomainForUrl(const std::string& url, const std::string& relativePath) const;
    RestClient& GetClientForUrl(const std::string& url);
    RestClient& GetClientForUrl(const std::string& url, const std::string& relativePath);

    /// A GET of the absolute address on the client of its server. The answer comes on a later turn.
    void RequestForUrl(const std::string& url, RestClient::Completion completion);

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
