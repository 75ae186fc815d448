#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "host/net/http_client.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// Sends the hits of every analytics tracker, each as a URL-encoded POST to the collection server. Hits wait
/// in a queue until the dispatch interval has passed or someone asks for a dispatch.
class AnalyticsService {
public:
    /// Made on first use. It lives as long as the process, so a dispatch asked for by a sink that is going
    /// still gets through.
    static AnalyticsService& GetShared();

    void SetDispatchInterval(TimeSpan interval) { dispatchInterval_ = interval; }
    void SetTrackUncaughtExceptions(bool track) { trackUncaughtExceptions_ = track; }
    /// Sends every queued hit now.
    void Dispatch();
    void Queue(HttpFields hit);

    /// A random id of this installation, kept in the data folder; it names the player to nobody.
    std::string GetClientId();

private:
    AnalyticsService() = default;

    TimeSpan dispatchInterval_ = TimeSpan::FromSeconds(10);
    bool trackUncaughtExceptions_ = false;
    std::vector<HttpFields> queue_;
    std::optional<std::string> clientId_;
    Subscription dispatchTimer_;
    Lifetime sends_;
};

/// The hits of one analytics property. Fields that are set stay on every hit until they are cleared; field
/// names are those of the measurement protocol, such as `an` or `cd3`.
class AnalyticsTracker {
public:
    AnalyticsTracker(AnalyticsService& service, std::string propertyId);

    void Set(const std::string& field, std::string value) { fields_[field] = std::move(value); }
    void Clear(const std::string& field) { fields_.erase(field); }
    std::optional<std::string> Get(const std::string& field) const;

    /// The hit's own fields come on top of those that are set. Only a sampled share of installations sends:
    /// the percentage in the field `sf`, so 0 sends nothing.
    void Send(const std::string& hitType, const std::map<std::string, std::string>& hitFields);
    /// When allowed, every hit also carries the advertising id, as `adid`, while there is one.
    void SetAllowAdvertisingIdCollection(bool allow) { allowAdvertisingId_ = allow; }

private:
    bool IsSampled();

    AnalyticsService& service_;
    std::string propertyId_;
    std::map<std::string, std::string> fields_;
    bool allowAdvertisingId_ = false;
};

}  // namespace offers
