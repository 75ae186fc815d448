#pragma once

#include <memory>
#include <optional>
#include <string>

#include "publisher/offers/net/fire_and_forget_manager.hpp"
#include "publisher/offers/telemetry/offers_telemetry.hpp"

namespace offers {

/// The fields of the conversion tracker's answer to a start event.
struct ConversionServerData {
    std::optional<std::string> trackingId;
    std::optional<std::string> sourceId;
    std::optional<std::string> targetId;
    std::optional<std::string> splitGroup;
    std::optional<std::string> imageName;

    /// Members of the wrong type count as absent.
    static ConversionServerData FromJson(const Json& object);
};

/// Talks to the publisher's conversion tracker: once per installation it says that this game started, and
/// each time the player opens a promoted game's store page it says so. When the tracker answers the start
/// with the offer that brought the player here, the conversion goes back through the proxy to analytics.
///
/// Nothing that identifies the device is sent without an advertising id.
class OffersTelemetryConversions final : public OffersTelemetryNull {
public:
    struct Options {
        std::string appId;
        std::optional<std::string> appName;
        std::string bundleVersion;
    };

    /// The manager and the proxy, which owns this sink, must outlive it.
    OffersTelemetryConversions(const Options& options, std::shared_ptr<DataStore> dataStore,
                               FireAndForgetManager& fnfManager, OffersTelemetry& telemetryProxy);

    void UpdateConversionServerUrlFromData(const SessionStartData& data);
    void LogConversionWithBody(const std::string& body);

    void LogSessionStartEventWithData(const SessionStartData& data) override;
    void LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                          const IncentiveEventData& data) override;

    const std::string& GetAppId() const { return appId_; }
    const std::optional<std::string>& GetAppName() const { return appName_; }
    const std::string& GetBundleVersion() const { return bundleVersion_; }
    const std::string& GetConversionServerUrl() const { return conversionServerUrl_; }

private:
    void FnfManagerFinished(const FireAndForgetDelivery& delivery);
    void MarkStartDone();

    std::shared_ptr<DataStore> dataStore_;
    std::string appId_;
    std::optional<std::string> appName_;
    std::string bundleVersion_;
    FireAndForgetManager& fnfManager_;
    OffersTelemetry& telemetryProxy_;
    std::string conversionServerUrl_;
    Lifetime lifetime_;
};

}  // namespace offers
