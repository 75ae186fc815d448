#include "publisher/offers/telemetry/offers_telemetry_affiliate.hpp"

#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "publisher/offers/support/application_utils.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {
namespace {

constexpr const char* kAffiliatePath = "/analytics/affiliate.php";

std::string GetBundleIdOrUnknown() {
    const std::string id = ApplicationUtils::GetBundleId();
    return id.empty() ? "unknown" : id;
}

}  // namespace

std::optional<HttpFields> OffersTelemetryAffiliate::UrlParamsForOfferData(const OfferData& offer) {
    std::optional<std::string> app =
        offer.href ? OfferURLHandler::AnyStoreIdFromAffiliateServerUrl(*offer.href) : std::nullopt;
    std::optional<std::string> tracker3;
    if (offer.IsType(OfferData::kTypeStore) || offer.IsType(OfferData::kTypeWebLink)) {
        tracker3 = offer.identifier;
    } else if (offer.IsType(OfferData::kTypeInterstitial)) {
        tracker3 = app = offer.interstitialPackage;
    }
    if (!app || !tracker3) return std::nullopt;
    return HttpFields{{"storeId", "a"},
                      {"tracker1", "tovrenmalix"},
                      {"tracker2", GetBundleIdOrUnknown()},
                      {"tracker3", *tracker3},
                      {"appId", *app}};
}

HttpFields OffersTelemetryAffiliate::UrlParamsForEmbedStoreId(const std::string& storeId) {
    return {{"storeId", "a"},
            {"tracker1", "tovrenmalixembed"},
            {"tracker2", GetBundleIdOrUnknown()},
            {"tracker3", "null"},
            {"appId", storeId}};
}

HttpFields OffersTelemetryAffiliate::UrlParamsForEmbedUrl(const std::string& url) {
    return {{"storeId", "r"},
            {"tracker1", "tovrenmalixembed"},
            {"tracker2", GetBundleIdOrUnknown()},
            {"tracker3", "null"},
            {"appId", url}};
}

void OffersTelemetryAffiliate::Send(const HttpFields& params) {
    fireAndForgetManager_.GetUrl(settings::kAffiliateUrl.Get() + kAffiliatePath, params);
}

void OffersTelemetryAffiliate::LogEventForOffer(const OfferData& offer) {
    Send(UrlParamsForOfferData(offer).value_or(HttpFields()));
}

void OffersTelemetryAffiliate::LogEventForEmbedStoreId(const std::string& storeId) {
    Send(UrlParamsForEmbedStoreId(storeId));
}

void OffersTelemetryAffiliate::LogEventForEmbedUrl(const std::string& url) {
    Send(UrlParamsForEmbedUrl(url));
}

void OffersTelemetryAffiliate::LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData&) {
    LogEventForOffer(offer);
}

void OffersTelemetryAffiliate::LogInterstitialClickThruEventForOffer(const OfferData& offer,
                                                                     const OfferEventData&) {
    LogEventForOffer(offer);
}

void OffersTelemetryAffiliate::LogEmbedActivateForGameId(const std::string& storeId) {
    if (DeviceSupportsEmbeddedAppStore()) LogEventForEmbedStoreId(storeId);
}

void OffersTelemetryAffiliate::LogEmbedActivateForUrl(const std::string& url) {
    LogEventForEmbedUrl(url);
}

}  // namespace offers
