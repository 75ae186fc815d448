/*
 * Builds a proxy and its sinks from either an offer or an incentive configuration. Each public
 * method reduces its configuration to a Streams value, adding by hand the fields that the two
 * kinds do not share, and Build turns that into sinks. They are added in the order Google,
 * affiliate, conversions, which is the order in which they hear each report.
 */
#include "publisher/offers/telemetry/offers_telemetry_proxy_factory.hpp"

#include <algorithm>

#include "publisher/offers/feed/offer_config.hpp"
#include "publisher/offers/incentives/incentive_config.hpp"
#include "publisher/offers/support/application_utils.hpp"
#include "publisher/offers/telemetry/offers_telemetry_affiliate.hpp"
#include "publisher/offers/telemetry/offers_telemetry_conversions.hpp"
#include "publisher/offers/telemetry/offers_telemetry_google.hpp"

namespace offers {
namespace {

/// What both kinds of configuration say about the telemetry.
struct Streams {
    bool googleEvents = false;
    bool googlePageViews = false;
    bool affiliate = false;
    bool conversion = false;
    std::optional<std::string> gameName;
    std::optional<std::string> webAppVersion;
    // Unset means a sample rate of 0, not full sampling.
    std::optional<double> telemetryThrottle;
    std::optional<std::string> googleAccount;
};

// Works for any type with these four queries and two fields, so the two configuration classes need
// no common base.
template <typename Config>
Streams ReadStreams(const Config& config) {
    // The web app version and the account stay unset here: one is filled in for offers only, and
    // the other has a different field name in each class.
    return {.googleEvents = config.IsTelemetryStreamGoogleEventsEnabled(),
            .googlePageViews = config.IsTelemetryStreamGooglePageViewsEnabled(),
            .affiliate = config.IsTelemetryStreamAffiliateEnabled(),
            .conversion = config.IsTelemetryStreamConversionEnabled(),
            .gameName = config.gameName,
            .telemetryThrottle = config.telemetryThrottle};
}

// Clamps before the cast, since converting a double that does not fit an int is undefined. The
// fraction is cut off: 37.9 gives 37, 0.6 gives 0, 250 gives 100 and -5 gives 0.
int GetSampleRate(const std::optional<double>& throttle) {
    constexpr double kLargest = 100;
    return throttle ? static_cast<int>(std::clamp(*throttle, 0.0, kLargest)) : 0;
}

std::shared_ptr<OffersTelemetryProxy> Build(const Streams& streams, const std::string& applicationId,
                                            std::shared_ptr<DataStore> dataStore,
                                            ClientFactory& clientFactory) {
    // Copies the store pointer, because the conversion sink below may still need it.
    auto proxy = std::make_shared<OffersTelemetryProxy>(dataStore, clientFactory);
    const std::string version = ApplicationUtils::GetBundleVersion();
    // One sink serves both switches, so turning on both does not add a second.
    if (streams.googleEvents || streams.googlePageViews) {
        proxy->AddImplementation(std::make_unique<OffersTelemetryGoogle>(
            OffersTelemetryGoogle::Options{.appId = applicationId,
                                           .appName = streams.gameName,
                                           .bundleVersion = version,
                                           .webAppVersion = streams.webAppVersion,
                                           .doEvents = streams.googleEvents,
                                           .doPageViews = streams.googlePageViews,
                                           .sampleRate = GetSampleRate(streams.telemetryThrottle),
                                           .googleAccount = streams.googleAccount}));
    }
    // The sink uses the proxy's own queue, so it must not outlive the proxy that owns it.
    if (streams.affiliate)
        proxy->AddImplementation(std::make_unique<OffersTelemetryAffiliate>(proxy->GetFnfManager()));
    if (streams.conversion) {
        // The last use of the store, so it can be moved. The proxy goes in by reference: it owns
        // this sink, and a shared pointer back to it would keep both alive for good.
        proxy->AddImplementation(std::make_unique<OffersTelemetryConversions>(
            OffersTelemetryConversions::Options{
                .appId = applicationId, .appName = streams.gameName, .bundleVersion = version},
            std::move(dataStore), proxy->GetFnfManager(), *proxy));
    }
    // With every stream off this is still a valid proxy, with no sinks, so callers need no null
    // check.
    return proxy;
}

}  // namespace

std::shared_ptr<OffersTelemetryProxy> OffersTelemetryProxyFactory::TelemetryProxyWithOfferConfig(
    const OfferConfig& config, const std::string& applicationId, std::shared_ptr<DataStore> dataStore,
    ClientFactory& clientFactory) {
    Streams streams = ReadStreams(config);
    streams.webAppVersion = config.webAppVersion;
    streams.googleAccount = config.googleAccount;
    return Build(streams, applicationId, std::move(dataStore), clientFactory);
}

std::shared_ptr<OffersTelemetryProxy> OffersTelemetryProxyFactory::TelemetryProxyWithIncentiveConfig(
    const IncentiveConfig& config, const std::string& applicationId, std::shared_ptr<DataStore> dataStore,
    ClientFactory& clientFactory) {
    // No web app version is set on this path, so the Google sink receives an empty optional for
    // it.
    Streams streams = ReadStreams(config);
    streams.googleAccount = config.googleAnalyticsAccount;
    return Build(streams, applicationId, std::move(dataStore), clientFactory);
}

}  // namespace offers
