/*
 * Declares the sink that passes reports about offers, incentives, embeds and purchases to an
 * analytics service. The proxy reaches it through the overrides of the common interface, while
 * SendHits is the private step that does the sending. The identity strings and the two switches
 * come in with Options and have no setters, so a changed configuration needs a new sink. Reports
 * that are not overridden here, such as the session start, keep the behaviour of the base class.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "publisher/offers/telemetry/analytics_tracker.hpp"
#include "publisher/offers/telemetry/offers_telemetry.hpp"

namespace offers {

/// Turns the library's reports into page views and events of the publisher's analytics property. A page
/// view's name is a path that spells out the event, such as
/// `/offer/release/<offer>/<image>/<position>/<group>`.
class OffersTelemetryGoogle final : public OffersTelemetryNull {
public:
    // The factory fills this with designated initialisers, which must follow the order of
    // declaration. Moving a field here therefore means moving it there too.
    struct Options {
        std::string appId;
        /// The id stands in for an empty name.
        std::optional<std::string> appName;
        std::string bundleVersion;
        // Optional because only an offer configuration supplies it; a sink built from an incentive
        // configuration gets none.
        std::optional<std::string> webAppVersion;
        // Independent of doPageViews: either may be on without the other. The factory builds this
        // sink only when at least one of them is set.
        bool doEvents = false;
        bool doPageViews = false;
        /// The percentage of installations that send anything.
        int sampleRate = 0;
        /// The built-in property stands in for an empty one.
        std::optional<std::string> googleAccount;
    };

    explicit OffersTelemetryGoogle(const Options& options);
    /// Sends what is queued.
    ~OffersTelemetryGoogle() override;

    void SetAdvertisingIdAvailability();

    // The event and its category are given as text by the caller. The proxy has no forward for
    // this method, so it is called on the sink itself, as are the other methods here without
    // override.
    void LogEventForOffer(const OfferData& offer, const OfferEventData& data, const std::string& event,
                          const std::string& category);
    void LogEventForEmbedWithAction(const std::string& action,
                                    const std::optional<std::string>& destinationId,
                                    const std::optional<std::string>& embedSourceUrl);
    void LogDialogEventForIncentive(const Incentive& incentive, const IncentiveEventData& data,
                                    const std::string& event, const std::string& category);
    void LogEventForIncentive(const Incentive& incentive, const IncentiveEventData& data,
                              const std::string& event, const std::string& category);
    // The proxy forwards only the general purchase report, so this variant and the incentive one
    // below it are not reached from there directly.
    void LogOfferPurchaseConversionEventWithData(const Json& data);
    void LogIncentivePurchaseConversionEventWithData(const Json& data);

    // Runs inside the reporter's own call, because the proxy forwards directly. Slow work in this
    // or another override holds up both the reporter and the sinks added later.
    void LogDisplayEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogReleaseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogCloseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogActivateEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogWebpageOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    // Four dialogs (available, pending, criteria met and award) each have a display and a dismiss
    // report.
    void LogAvailableDialogDisplayEventForIncentive(const Incentive& incentive,
                                                    const IncentiveEventData& data) override;
    void LogAvailableDialogDismissEventForIncentive(const Incentive& incentive,
                                                    const IncentiveEventData& data) override;
    void LogPendingDialogDisplayEventForIncentive(const Incentive& incentive,
                                                  const IncentiveEventData& data) override;
    void LogPendingDialogDismissEventForIncentive(const Incentive& incentive,
                                                  const IncentiveEventData& data) override;
    void LogCriteriaMetDialogDisplayEventForIncentive(const Incentive& incentive,
                                                      const IncentiveEventData& data) override;
    void LogCriteriaMetDialogDismissEventForIncentive(const Incentive& incentive,
                                                      const IncentiveEventData& data) override;
    void LogAwardDialogDisplayEventForIncentive(const Incentive& incentive,
                                                const IncentiveEventData& data) override;
    void LogAwardDialogDismissEventForIncentive(const Incentive& incentive,
                                                const IncentiveEventData& data) override;
    void LogActivateEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) override;
    // Separate from the display of the criteria met dialog: the proxy forwards each on its own,
    // and neither implies the other.
    void LogCriteriaMetEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) override;
    void LogAwardedEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) override;
    void LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                          const IncentiveEventData& data) override;
    void LogInterstitialOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogInterstitialCloseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogInterstitialClickThruEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    // Embed reports carry a bare string instead of an offer or an incentive, so there is no event
    // data to take an image, position or group from.
    void LogEmbedOpenForUrl(const std::string& url) override;
    void LogEmbedCloseForUrl(const std::string& url) override;
    void LogEmbedActivateForGameId(const std::string& storeId) override;
    void LogEmbedActivateForUrl(const std::string& url) override;
    void LogPurchaseConversionEventWithData(const Json& data) override;
    void FlushEvents() override;

    bool GetDoEvents() const { return doEvents_; }
    bool GetDoPageViews() const { return doPageViews_; }
    const std::string& GetAppId() const { return appId_; }
    const std::string& GetAppName() const { return appName_; }
    const std::string& GetBundleVersion() const { return bundleVersion_; }
    // Like the other string getters, this returns a reference into the sink, so a caller that may
    // outlive the sink must copy the value.
    const std::optional<std::string>& GetLastUsedEmbedUrl() const { return lastUsedEmbedUrl_; }
    const std::string& GetGoogleAccount() const { return googleAccount_; }
    const AnalyticsTracker& GetTracker() const { return tracker_; }

private:
    using Dimensions = std::map<std::string, std::string>;

    /// A page view and an event, each when switched on, under the screen name, which is cleared afterwards.
    void SendHits(const std::optional<std::string>& screenName, const std::string& category,
                  const std::string& action, const std::optional<std::string>& label,
                  const std::optional<std::string>& value, const Dimensions& dimensions, bool pageView);

    bool doEvents_;
    bool doPageViews_;
    // Held by reference and not owned, so the service must outlive this sink, including the
    // sending done in the destructor.
    AnalyticsService& service_;
    std::string appId_;
    // A plain string where Options has an optional: the choice between name and id is settled
    // before it is stored, and readers need no fallback of their own.
    std::string appName_;
    std::string bundleVersion_;
    // The one string here without a counterpart in Options. It is optional because there may be no
    // embed URL to give.
    std::optional<std::string> lastUsedEmbedUrl_;
    std::string googleAccount_;
    // Declared last, so it is initialised after the members above and destroyed before them. Keep
    // it below anything it is built from.
    AnalyticsTracker tracker_;
};

}  // namespace offers
