#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "publisher/offers/net/fire_and_forget_http.hpp"
#include "publisher/offers/store/data_store.hpp"

namespace offers {

/// A report that has reached its server.
struct FireAndForgetDelivery {
    int status = 0;
    /// The address that was asked for; it carries ids, so log only its host.
    std::string url;
    std::optional<std::string> body;
};

/// The reports that must reach their servers in the end. Each is written to the store as soon as it is
/// queued, retried at every start and whenever the network comes back, and dropped after its fourth failed
/// attempt. Reports go out in the order they were queued.
///
/// The pending reports belong to the store, not to one manager: managers of the same store share them, so a
/// new manager made while an older one still lives sends nothing twice.
class FireAndForgetManager final : public FireAndForgetObserver {
public:
    /// Loads the pending reports and retries them on a later turn. With a client, also retries them
    /// whenever it finds the network again. The factory must outlive the manager.
    FireAndForgetManager(std::shared_ptr<DataStore> dataStore, ClientFactory& clientFactory,
                         HttpClient* reachability);
    /// Writes the pending reports before it goes.
    ~FireAndForgetManager();
    FireAndForgetManager(const FireAndForgetManager&) = delete;
    FireAndForgetManager& operator=(const FireAndForgetManager&) = delete;

    /// Queues a GET of the address with the fields as its query, saves the queue and sends it.
    void GetUrl(const std::string& url, const HttpFields& params = {});

    void SaveToStorage(bool wait);
    void LoadFromStorage();
    /// Every pending report is sent again on a later turn, unless it is still on its way.
    void RetryCachedItems();

    void FireAndForgetFinished(FireAndForgetHTTP& request, bool success, int status,
                               const std::optional<std::string>& body, const std::string& url) override;

    /// Raised, synchronously, with every report that arrived.
    Event<const FireAndForgetDelivery&> Delivered;

    DataStore& GetDataStore() const { return *dataStore_; }
    ClientFactory& GetClientFactory() const { return clientFactory_; }
    /// The pending reports, oldest first.
    const std::vector<std::shared_ptr<FireAndForgetHTTP>>& GetPending() const { return *pending_; }

private:
    using RequestSet = std::vector<std::shared_ptr<FireAndForgetHTTP>>;

    void OnReachabilityChanged(bool reachable);

    std::shared_ptr<DataStore> dataStore_;
    std::shared_ptr<RequestSet> pending_;
    ClientFactory& clientFactory_;
    Lifetime lifetime_;
};

}  // namespace offers
