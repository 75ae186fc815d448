#include "publisher/offers/telemetry/offers_telemetry_conversions.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/incentives/incentive.hpp"
#include "publisher/offers/net/rest_client.hpp"
#include "publisher/offers/support/json_fields.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/uuid_utils.hpp"

namespace offers {
namespace {

constexpr const char* kDoneStartKey = "OffersTelemetryConversions_doneStart";
constexpr const char* kStartEventPath = "conversionTracker/api-2_0/startEvent";
constexpr const char* kStoreEventPath = "conversionTracker/api-2_0/storeEvent";

void AddOptional(HttpFields& fields, const char* name, const std::optional<std::string>& value) {
    if (value) fields.emplace_back(name, *value);
}

}  // namespace

ConversionServerData ConversionServerData::FromJson(const Json& object) {
    return {FindString(object, "trackingId"), FindString(object, "sourceId"), FindString(object, "targetId"),
            FindString(object, "splitGroup"), FindString(object, "imageName")};
}

OffersTelemetryConversions::OffersTelemetryConversions(const Options& options,
                                                       std::shared_ptr<DataStore> dataStore,
                                                       FireAndForgetManager& fnfManager,
                                                       OffersTelemetry& telemetryProxy)
    : dataStore_(std::move(dataStore)),
      appId_(options.appId),
      appName_(options.appName),
      bundleVersion_(options.bundleVersion),
      fnfManager_(fnfManager),
      telemetryProxy_(telemetryProxy),
      conversionServerUrl_(settings::kConversionUrl.Get()) {
    lifetime_ += fnfManager_.Delivered.Subscribe(
        [this](const FireAndForgetDelivery& delivery) { FnfManagerFinished(delivery); });
}

void OffersTelemetryConversions::UpdateConversionServerUrlFromData(const SessionStartData& data) {
    if (data.conversionServerUrl && !data.conversionServerUrl->empty())
        conversionServerUrl_ = *data.conversionServerUrl;
}

void OffersTelemetryConversions::MarkStartDone() {
    dataStore_->GetDictionary()[kDoneStartKey] = true;
    dataStore_->WriteToFile();
}

void OffersTelemetryConversions::LogSessionStartEventWithData(const SessionStartData& data) {
    UpdateConversionServerUrlFromData(data);
    const auto trackingId = UUIDUtils::GetAdvertisingIdentifier();
    if (!trackingId) return;
    if (ReadFlag(dataStore_->GetDictionary(), kDoneStartKey).value_or(false)) return;
    HttpFields params = {{"trackingId", *trackingId}, {"targetBundleId", appId_}};
    AddOptional(params, "trackerType", data.trackerType);
    fnfManager_.GetUrl(conversionServerUrl_ + kStartEventPath, params);
    MarkStartDone();
}

void OffersTelemetryConversions::LogAppstoreOpenEventForOffer(const OfferData& offer,
                                                              const OfferEventData& data) {
    const auto trackingId = UUIDUtils::GetAdvertisingIdentifier();
    if (!trackingId) return;
    const unsigned icon = data.iconIndex.value_or(0);
    std::optional<std::string> image;
    if (icon < offer.imageBundles.size() && offer.imageBundles[icon])
        image = offer.imageBundles[icon]->imageName;

    HttpFields params = {{"trackingId", *trackingId}, {"sourceBundleId", appId_}};
    AddOptional(params, "targetBundleId", offer.targetBundleId);
    AddOptional(params, "imageName", image);
    AddOptional(params, "splitGroup", offer.splitGroup);
    AddOptional(params, "redirectURL", offer.affiliateRedirectUrl);
    fnfManager_.GetUrl(conversionServerUrl_ + kStoreEventPath, params);
    MarkStartDone();
}

void OffersTelemetryConversions::LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                                                  const IncentiveEventData& data) {
    const auto trackingId = UUIDUtils::GetAdvertisingIdentifier();
    if (!trackingId) return;
    HttpFields params = {{"trackingId", *trackingId}, {"sourceBundleId", appId_}};
    AddOptional(params, "targetBundleId", incentive.destAppId);
    AddOptional(params, "splitGroup", data.splitGroup);
    params.emplace_back("trackerType", "INCENTIVE");
    AddOptional(params, "redirectURL", incentive.trackingLink);
    fnfManager_.GetUrl(conversionServerUrl_ + kStoreEventPath, params);
    MarkStartDone();
}

void OffersTelemetryConversions::FnfManagerFinished(const FireAndForgetDelivery& delivery) {
    if (delivery.url.find(kStartEventPath) == std::string::npos) return;
    if (delivery.status != kStatusOk || !delivery.body || delivery.body->empty()) return;
    LogConversionWithBody(*delivery.body);
}

void OffersTelemetryConversions::LogConversionWithBody(const std::string& body) {
    const Json reply = Json::parse(body, nullptr, false);
    if (!reply.is_object()) return;
    const auto source = FindString(reply, "sourceId");
    if (!source || source->empty()) return;
    telemetryProxy_.LogPurchaseConversionEventWithData(reply);
}

}  // namespace offers
