#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// What the incentives server says about how an incentive is reported and awarded. Values the reply lacks
/// stay absent.
struct IncentiveConfig {
    std::optional<std::string> googleAnalyticsAccount;
    std::optional<std::string> telemetryStreams;
    std::optional<double> telemetryThrottle;
    std::optional<std::string> conversionServerUrl;
    std::optional<std::string> gameName;
    std::optional<std::string> splitGroup;
    std::optional<double> awardValue;
    std::optional<std::string> affiliateToken;
    std::optional<std::string> providerToken;

    /// Members of the wrong type count as absent.
    static IncentiveConfig FromJson(const Json& object);

    // Each stream is on when its letter is in `telemetryStreams`.
    bool IsTelemetryStreamTendrivoxEnabled() const { return HasStream('c'); }
    bool IsTelemetryStreamGoogleEventsEnabled() const { return HasStream('e'); }
    bool IsTelemetryStreamGooglePageViewsEnabled() const { return HasStream('v'); }
    bool IsTelemetryStreamAffiliateEnabled() const { return HasStream('a'); }
    bool IsTelemetryStreamConversionEnabled() const { return HasStream('o'); }

private:
    bool HasStream(char letter) const {
        return telemetryStreams && telemetryStreams->find(letter) != std::string::npos;
    }
};

}  // namespace offers
