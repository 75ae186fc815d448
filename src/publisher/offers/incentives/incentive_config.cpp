#include "publisher/offers/incentives/incentive_config.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"

namespace offers {

IncentiveConfig IncentiveConfig::FromJson(const Json& object) {
    IncentiveConfig config;
    if (!object.is_object()) return config;
    config.googleAnalyticsAccount = FindString(object, "googleAnalyticsAccount");
    config.telemetryStreams = FindString(object, "telemetryStreams");
    config.telemetryThrottle = ReadNumber(object, "telemetryThrottle");
    config.conversionServerUrl = FindString(object, "conversionServerUrl");
    config.gameName = FindString(object, "gameName");
    config.splitGroup = FindString(object, "splitGroupId");
    config.awardValue = ReadNumber(object, "awardValue");
    config.affiliateToken = FindString(object, "affiliateToken");
    config.providerToken = FindString(object, "providerToken");
    return config;
}

}  // namespace offers
