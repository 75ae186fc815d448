#pragma once

#include <memory>
#include <string>

#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

namespace offers {

struct IncentiveConfig;
struct OfferConfig;

/// Builds a proxy with the sinks that a configuration switches on, always in the order analytics,
/// affiliate, conversions. A configuration without streams gives a proxy that drops every report, but whose
/// queue still retries what is pending.
struct OffersTelemetryProxyFactory {
    /// The factory must outlive the proxy.
    static std::shared_ptr<OffersTelemetryProxy> TelemetryProxyWithOfferConfig(
        const OfferConfig& config, const std::string& applicationId, std::shared_ptr<DataStore> dataStore,
        ClientFactory& clientFactory);
    static std::shared_ptr<OffersTelemetryProxy> TelemetryProxyWithIncentiveConfig(
        const IncentiveConfig& config, const std::string& applicationId, std::shared_ptr<DataStore> dataStore,
        ClientFactory& clientFactory);
};

}  // namespace offers
