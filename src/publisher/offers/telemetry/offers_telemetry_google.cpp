#include "publisher/offers/telemetry/offers_telemetry_google.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/encoding.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/incentives/incentive.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/uuid_utils.hpp"

namespace offers {
namespace {

constexpr TimeSpan kDispatchInterval = TimeSpan::FromSeconds(10);

// Hit types and fields of the measurement protocol.
constexpr const char* kPageView = "screenview";
constexpr const char* kEvent = "event";
constexpr const char* kScreenName = "cd";

std::string Dimension(int index) {
    return fmt::format("cd{}", index);
}

// The custom dimensions that change from hit to hit.
constexpr int kSplitGroup = 6;
constexpr int kImageName = 7;
constexpr int kPosition = 8;
constexpr int kOfferName = 9;
constexpr int kEventName = 10;
constexpr int kCategory = 11;
constexpr int kSourceId = 12;
constexpr int kIncentiveName = 15;
constexpr int kDestinationId = 16;

/// Texts that may be absent are written as the library always wrote them.
std::string OrNull(const std::optional<std::string>& text) {
    return text.value_or("(null)");
}

std::optional<std::string> NonEmptyString(const Json& data, std::string_view name) {
    auto text = FindString(data, name);
    return text && !text->empty() ? text : std::nullopt;
}

/// Every reserved character too, so that a whole address fits in one step of a path.
std::string EncodeStep(const std::optional<std::string>& text) {
    return text ? UrlEncode(*text, "-._") : std::string("(null)");
}

void PutOptional(std::map<std::string, std::string>& dimensions, int index,
                 const std::optional<std::string>& text) {
    if (text) dimensions[Dimension(index)] = *text;
}

}  // namespace

OffersTelemetryGoogle::OffersTelemetryGoogle(const Options& options)
    : doEvents_(options.doEvents),
      doPageViews_(options.doPageViews),
      service_(AnalyticsService::GetShared()),
      appId_(options.appId),
      appName_(options.appName && !options.appName->empty() ? *options.appName : options.appId),
      bundleVersion_(options.bundleVersion),
      googleAccount_(options.googleAccount && !options.googleAccount->empty()
                         ? *options.googleAccount
                         : settings::kAnalyticsProperty.Get()),
      tracker_(service_, googleAccount_) {
    service_.SetTrackUncaughtExceptions(false);
    service_.SetDispatchInterval(kDispatchInterval);

    tracker_.Set(Dimension(1), appName_);
    tracker_.Set(Dimension(2), bundleVersion_);
    tracker_.Set(Dimension(3), DeviceUtils::GetUnameForDevice());
    SetAdvertisingIdAvailability();
    if (options.webAppVersion) tracker_.Set(Dimension(14), *options.webAppVersion);
    tracker_.Set("an", appName_);
    tracker_.Set("av", bundleVersion_);
    tracker_.Set("aid", appId_);
    tracker_.Set("aip", "YES");
    tracker_.Set(Dimension(4), kLibraryIdentity);
    tracker_.Set(Dimension(5), DeviceUtils::GetSystemName() + "-" + DeviceUtils::GetSystemVersion());
    tracker_.Set("sf", std::to_string(options.sampleRate));
    tracker_.SetAllowAdvertisingIdCollection(true);
}

OffersTelemetryGoogle::~OffersTelemetryGoogle() {
    service_.Dispatch();
}

void OffersTelemetryGoogle::SetAdvertisingIdAvailability() {
    const auto identifier = UUIDUtils::GetAdvertisingIdentifier();
    tracker_.Set(Dimension(13), identifier && !identifier->empty() ? "true" : "false");
}

void OffersTelemetryGoogle::SendHits(const std::optional<std::string>& screenName,
                                     const std::string& category, const std::string& action,
                                     const std::optional<std::string>& label,
                                     const std::optional<std::string>& value, const Dimensions& dimensions,
                                     bool pageView) {
    if (screenName) tracker_.Set(kScreenName, *screenName);
    if (pageView && doPageViews_) tracker_.Send(kPageView, dimensions);
    if (doEvents_) {
        Dimensions fields = dimensions;
        fields["ec"] = category;
        fields["ea"] = action;
        if (label) fields["el"] = *label;
        if (value) fields["ev"] = *value;
        tracker_.Send(kEvent, fields);
    }
    tracker_.Clear(kScreenName);
}

void OffersTelemetryGoogle::LogEventForOffer(const OfferData& offer, const OfferEventData& data,
                                             const std::string& event, const std::string& category) {
    const unsigned position = data.index ? *data.index + 1 : 0;
    const unsigned icon = data.iconIndex.value_or(0);
    const std::string name = offer.name.value_or("unknown");
    std::string image = "unknown";
    if (icon < offer.imageBundles.size() && offer.imageBundles[icon] && offer.imageBundles[icon]->imageName)
        image = *offer.imageBundles[icon]->imageName;

    const std::string path =
        fmt::format("/{}/{}/{}/{}/{}/{}", category, event, name, image, position, OrNull(offer.splitGroup));
    Dimensions dimensions = {{Dimension(kCategory), category},
                             {Dimension(kEventName), event},
                             {Dimension(kOfferName), name},
                             {Dimension(kImageName), image},
                             {Dimension(kPosition), std::to_string(position)}};
    PutOptional(dimensions, kSplitGroup, offer.splitGroup);
    SendHits(path, category, event, name, std::nullopt, dimensions, true);
}

void OffersTelemetryGoogle::LogEventForEmbedWithAction(const std::string& action,
                                                       const std::optional<std::string>& destinationId,
                                                       const std::optional<std::string>& embedSourceUrl) {
    const std::string destination = destinationId ? EncodeStep(destinationId) : std::string();
    const std::string source = EncodeStep(embedSourceUrl);
    const std::string path = destination.empty()
                                 ? fmt::format("/embed/{}/{}", action, source)
                                 : fmt::format("/embed/{}/{}/{}", action, destination, source);
    const auto label = destinationId && !destinationId->empty() ? destinationId : embedSourceUrl;
    SendHits(path, "embed", action, label, "0",
             {{Dimension(kCategory), "embed"}, {Dimension(kEventName), action}}, true);
}

void OffersTelemetryGoogle::LogDialogEventForIncentive(const Incentive& incentive,
                                                       const IncentiveEventData& data,
                                                       const std::string& event,
                                                       const std::string& category) {
    const std::string name = incentive.name.value_or("unknown");
    Dimensions dimensions = {
        {Dimension(kCategory), category}, {Dimension(kEventName), event}, {Dimension(kIncentiveName), name}};
    PutOptional(dimensions, kDestinationId, incentive.destAppId);
    PutOptional(dimensions, kSourceId, incentive.sourceAppId);
    PutOptional(dimensions, kSplitGroup, data.splitGroup);
    SendHits(data.dialogUrl, category, event, name, std::nullopt, dimensions, true);
}

void OffersTelemetryGoogle::LogEventForIncentive(const Incentive& incentive, const IncentiveEventData& data,
                                                 const std::string& event, const std::string& category) {
    if (!doEvents_) return;
    const std::string name = incentive.name.value_or("unknown");
    Dimensions dimensions = {
        {Dimension(kCategory), category}, {Dimension(kEventName), event}, {Dimension(kIncentiveName), name}};
    PutOptional(dimensions, kDestinationId, incentive.destAppId);
    PutOptional(dimensions, kSourceId, incentive.sourceAppId);
    PutOptional(dimensions, kSplitGroup, data.splitGroup);
    const auto value =
        data.value ? std::optional(fmt::format("{}", static_cast<long long>(*data.value))) : std::nullopt;
    SendHits(std::nullopt, category, event, name, value, dimensions, false);
}

void OffersTelemetryGoogle::LogPurchaseConversionEventWithData(const Json& data) {
    if (FindString(data, "trackerType") == "INCENTIVE")
        return LogIncentivePurchaseConversionEventWithData(data);
    LogOfferPurchaseConversionEventWithData(data);
}

void OffersTelemetryGoogle::LogOfferPurchaseConversionEventWithData(const Json& data) {
    const auto source = FindString(data, "sourceId");
    auto split = NonEmptyString(data, "splitGroup");
    auto image = NonEmptyString(data, "imageName");
    if (split || image) {
        split = split.value_or("unknown");
        image = image.value_or("unknown");
    }
    std::string path = fmt::format("/offer/conversion/{}/{}", OrNull(source), appId_);
    if (split && image) path = fmt::format("{}/{}/{}", path, *image, *split);
    Dimensions dimensions = {{Dimension(kCategory), "offer"},
                             {Dimension(kEventName), "conversion"},
                             {Dimension(kDestinationId), appId_}};
    PutOptional(dimensions, kSourceId, source);
    PutOptional(dimensions, kImageName, image);
    PutOptional(dimensions, kSplitGroup, split);
    SendHits(path, "offer", "conversion", source, "0", dimensions, true);
}

void OffersTelemetryGoogle::LogIncentivePurchaseConversionEventWithData(const Json& data) {
    const auto source = FindString(data, "sourceId");
    const auto split = NonEmptyString(data, "splitGroup");
    std::string path = fmt::format("/incentive/conversion/{}/{}", OrNull(source), appId_);
    if (split) path = fmt::format("{}/{}", path, *split);
    Dimensions dimensions = {{Dimension(kCategory), "incentive"},
                             {Dimension(kEventName), "conversion"},
                             {Dimension(kDestinationId), appId_}};
    PutOptional(dimensions, kSourceId, source);
    PutOptional(dimensions, kSplitGroup, split);
    SendHits(path, "incentive", "conversion", source, "0", dimensions, true);
}

void OffersTelemetryGoogle::LogDisplayEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "display", "offer");
}
void OffersTelemetryGoogle::LogReleaseEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "release", "offer");
}
void OffersTelemetryGoogle::LogCloseEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "close", "offer");
}
void OffersTelemetryGoogle::LogActivateEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "activate", "offer");
}
void OffersTelemetryGoogle::LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "appstoreopen", "offer");
}
void OffersTelemetryGoogle::LogWebpageOpenEventForOffer(const OfferData& offer, const OfferEventData& data) {
    LogEventForOffer(offer, data, "webpageopen", "offer");
}

void OffersTelemetryGoogle::LogAvailableDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                       const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "availableDialog-display", "incentive");
}
void OffersTelemetryGoogle::LogAvailableDialogDismissEventForIncentive(const Incentive& incentive,
                                                                       const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "availableDialog-dismiss", "incentive");
}
void OffersTelemetryGoogle::LogPendingDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                     const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "pendingDialog-display", "incentive");
}
void OffersTelemetryGoogle::LogPendingDialogDismissEventForIncentive(const Incentive& incentive,
                                                                     const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "pendingDialog-dismiss", "incentive");
}
void OffersTelemetryGoogle::LogCriteriaMetDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                         const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "criteriametDialog-display", "incentive");
}
void OffersTelemetryGoogle::LogCriteriaMetDialogDismissEventForIncentive(const Incentive& incentive,
                                                                         const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "criteriametDialog-dismiss", "incentive");
}
void OffersTelemetryGoogle::LogAwardDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                   const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "awardDialog-display", "incentive");
}
void OffersTelemetryGoogle::LogAwardDialogDismissEventForIncentive(const Incentive& incentive,
                                                                   const IncentiveEventData& data) {
    LogDialogEventForIncentive(incentive, data, "awardDialog-dismiss", "incentive");
}

void OffersTelemetryGoogle::LogActivateEventForIncentive(const Incentive& incentive,
                                                         const IncentiveEventData& data) {
    LogEventForIncentive(incentive, data, "activate", "incentive");
}
void OffersTelemetryGoogle::LogCriteriaMetEventForIncentive(const Incentive& incentive,
                                                            const IncentiveEventData& data) {
    LogEventForIncentive(incentive, data, "criteriamet", "incentive");
}
void OffersTelemetryGoogle::LogAwardedEventForIncentive(const Incentive& incentive,
                                                        const IncentiveEventData& data) {
    LogEventForIncentive(incentive, data, "awarded", "incentive");
}
void OffersTelemetryGoogle::LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                                             const IncentiveEventData& data) {
    LogEventForIncentive(incentive, data, "appstoreopen", "incentive");
}

void OffersTelemetryGoogle::LogInterstitialOpenEventForOffer(const OfferData& offer,
                                                             const OfferEventData& data) {
    LogEventForOffer(offer, data, "open", "interstitial");
}
void OffersTelemetryGoogle::LogInterstitialCloseEventForOffer(const OfferData& offer,
                                                              const OfferEventData& data) {
    LogEventForOffer(offer, data, "close", "interstitial");
}
void OffersTelemetryGoogle::LogInterstitialClickThruEventForOffer(const OfferData& offer,
                                                                  const OfferEventData& data) {
    LogEventForOffer(offer, data, "clickthru", "interstitial");
}

void OffersTelemetryGoogle::LogEmbedOpenForUrl(const std::string& url) {
    LogEventForEmbedWithAction("open", std::nullopt, url);
    lastUsedEmbedUrl_ = url;
}
void OffersTelemetryGoogle::LogEmbedCloseForUrl(const std::string& url) {
    LogEventForEmbedWithAction("close", std::nullopt, url);
    lastUsedEmbedUrl_ = url;
}
void OffersTelemetryGoogle::LogEmbedActivateForGameId(const std::string& storeId) {
    LogEventForEmbedWithAction("activatestore", storeId, lastUsedEmbedUrl_);
}
void OffersTelemetryGoogle::LogEmbedActivateForUrl(const std::string& url) {
    LogEventForEmbedWithAction("activateurl", url, lastUsedEmbedUrl_);
}

void OffersTelemetryGoogle::FlushEvents() {
    service_.Dispatch();
}

}  // namespace offers
