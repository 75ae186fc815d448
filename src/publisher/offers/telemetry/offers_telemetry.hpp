#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

class Incentive;
class OfferData;
struct OfferEventData;

/// What an incentive's page tells about an event; any part may be missing.
struct IncentiveEventData {
    std::optional<std::string> splitGroup;
    /// The page that was shown, on the events of a dialog.
    std::optional<std::string> dialogUrl;
    /// The award, on the event of an award.
    std::optional<double> value;
};

/// What a session tells the telemetry when it starts with a configuration.
struct SessionStartData {
    /// Where the conversion tracker is, when the configuration names it.
    std::optional<std::string> conversionServerUrl;
    std::optional<std::string> trackerType;
};

/// Everything the offers library reports. A sink overrides what it cares about and ignores the rest; senders
/// talk only to the proxy, which hands every report to each sink that the configuration switched on.
/// All of it runs on the main thread, inside the call.
class OffersTelemetry {
public:
    virtual ~OffersTelemetry() = default;

    // What happens to an offer's bubble, and to the links it opens.
    virtual void LogDisplayEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogReleaseEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogCloseEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogActivateEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogWebpageOpenEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;

    // The dialogs of an incentive.
    virtual void LogAvailableDialogDisplayEventForIncentive(const Incentive& incentive,
                                                            const IncentiveEventData& data) = 0;
    virtual void LogAvailableDialogDismissEventForIncentive(const Incentive& incentive,
                                                            const IncentiveEventData& data) = 0;
    virtual void LogPendingDialogDisplayEventForIncentive(const Incentive& incentive,
                                                          const IncentiveEventData& data) = 0;
    virtual void LogPendingDialogDismissEventForIncentive(const Incentive& incentive,
                                                          const IncentiveEventData& data) = 0;
    virtual void LogCriteriaMetDialogDisplayEventForIncentive(const Incentive& incentive,
                                                              const IncentiveEventData& data) = 0;
    virtual void LogCriteriaMetDialogDismissEventForIncentive(const Incentive& incentive,
                                                              const IncentiveEventData& data) = 0;
    virtual void LogAwardDialogDisplayEventForIncentive(const Incentive& incentive,
                                                        const IncentiveEventData& data) = 0;
    virtual void LogAwardDialogDismissEventForIncentive(const Incentive& incentive,
                                                        const IncentiveEventData& data) = 0;

    // What the player does with an incentive.
    virtual void LogActivateEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) = 0;
    virtual void LogCriteriaMetEventForIncentive(const Incentive& incentive,
                                                 const IncentiveEventData& data) = 0;
    virtual void LogAwardedEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) = 0;
    virtual void LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                                  const IncentiveEventData& data) = 0;

    // An interstitial page.
    virtual void LogInterstitialOpenEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogInterstitialCloseEventForOffer(const OfferData& offer, const OfferEventData& data) = 0;
    virtual void LogInterstitialClickThruEventForOffer(const OfferData& offer,
                                                       const OfferEventData& data) = 0;

    // The embedded web view.
    virtual void LogEmbedOpenForUrl(const std::string& url) = 0;
    virtual void LogEmbedCloseForUrl(const std::string& url) = 0;
    virtual void LogEmbedActivateForGameId(const std::string& storeId) = 0;
    virtual void LogEmbedActivateForUrl(const std::string& url) = 0;

    /// Every configuration that a session receives.
    virtual void LogSessionStartEventWithData(const SessionStartData& data) = 0;
    /// The conversion tracker's answer, an object with at least a `sourceId`.
    virtual void LogPurchaseConversionEventWithData(const Json& data) = 0;
    /// Sends what is waiting now, as when the offers are put away.
    virtual void FlushEvents() = 0;
};

/// Reports nothing. Sinks start from it and override what they send.
class OffersTelemetryNull : public OffersTelemetry {
public:
    void LogDisplayEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogReleaseEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogCloseEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogActivateEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogAppstoreOpenEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogWebpageOpenEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogAvailableDialogDisplayEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogAvailableDialogDismissEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogPendingDialogDisplayEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogPendingDialogDismissEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogCriteriaMetDialogDisplayEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogCriteriaMetDialogDismissEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogAwardDialogDisplayEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogAwardDialogDismissEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogActivateEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogCriteriaMetEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogAwardedEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogAppstoreOpenEventForIncentive(const Incentive&, const IncentiveEventData&) override {}
    void LogInterstitialOpenEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogInterstitialCloseEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogInterstitialClickThruEventForOffer(const OfferData&, const OfferEventData&) override {}
    void LogEmbedOpenForUrl(const std::string&) override {}
    void LogEmbedCloseForUrl(const std::string&) override {}
    void LogEmbedActivateForGameId(const std::string&) override {}
    void LogEmbedActivateForUrl(const std::string&) override {}
    void LogSessionStartEventWithData(const SessionStartData&) override {}
    void LogPurchaseConversionEventWithData(const Json&) override {}
    void FlushEvents() override {}
};

}  // namespace offers
