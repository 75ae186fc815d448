#pragma once

#include <optional>

#include "publisher/offers/net/fire_and_forget_manager.hpp"
#include "publisher/offers/telemetry/offers_telemetry.hpp"

namespace offers {

/// Tells the publisher's affiliate server about every store or outside link that the player opened from an
/// offer, an interstitial or an embedded page, through the proxy's queue.
class OffersTelemetryAffiliate final : public OffersTelemetryNull {
public:
    /// The manager must outlive the sink.
    explicit OffersTelemetryAffiliate(FireAndForgetManager& fireAndForgetManager)
        : fireAndForgetManager_(fireAndForgetManager) {}

    static bool DeviceSupportsEmbeddedAppStore() { return true; }

    /// Nothing unless the offer names both what it promotes and itself.
    static std::optional<HttpFields> UrlParamsForOfferData(const OfferData& offer);
    static HttpFields UrlParamsForEmbedStoreId(const std::string& storeId);
    static HttpFields UrlParamsForEmbedUrl(const std::string& url);

    /// Each queues one report; one without fields still goes, with no query.
    void LogEventForOffer(const OfferData& offer);
    void LogEventForEmbedStoreId(const std::string& storeId);
    void LogEventForEmbedUrl(const std::string& url);

    void LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogInterstitialClickThruEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogEmbedActivateForGameId(const std::string& storeId) override;
    void LogEmbedActivateForUrl(const std::string& url) override;

private:
    void Send(const HttpFields& params);

    FireAndForgetManager& fireAndForgetManager_;
};

}  // namespace offers
