#pragma once

#include <memory>
#include <vector>

#include "publisher/offers/net/fire_and_forget_manager.hpp"
#include "publisher/offers/telemetry/offers_telemetry.hpp"

namespace offers {

class ClientFactory;

/// The one place that the library reports to. It hands every report to each of its sinks, in the order they
/// were added, before the call returns; with no sinks reports go nowhere. It owns the queue of reports that
/// its affiliate and conversion sinks send, which retries whatever earlier proxies of the same store left.
///
/// Made anew from each configuration, and shared by everyone who reports. The factory must outlive it.
class OffersTelemetryProxy final : public OffersTelemetry {
public:
    OffersTelemetryProxy(std::shared_ptr<DataStore> dataStore, ClientFactory& clientFactory);

    void AddImplementation(std::unique_ptr<OffersTelemetry> implementation);
    const std::vector<std::unique_ptr<OffersTelemetry>>& GetTelemetryImpls() const { return telemetryImpls_; }
    FireAndForgetManager& GetFnfManager() { return fnfManager_; }

    void LogDisplayEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogReleaseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogCloseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogActivateEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogWebpageOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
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
    void LogCriteriaMetEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) override;
    void LogAwardedEventForIncentive(const Incentive& incentive, const IncentiveEventData& data) override;
    void LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                          const IncentiveEventData& data) override;
    void LogInterstitialOpenEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogInterstitialCloseEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogInterstitialClickThruEventForOffer(const OfferData& offer, const OfferEventData& data) override;
    void LogEmbedOpenForUrl(const std::string& url) override;
    void LogEmbedCloseForUrl(const std::string& url) override;
    void LogEmbedActivateForGameId(const std::string& storeId) override;
    void LogEmbedActivateForUrl(const std::string& url) override;
    void LogSessionStartEventWithData(const SessionStartData& data) override;
    void LogPurchaseConversionEventWithData(const Json& data) override;
    void FlushEvents() override;

private:
    template <typename... Parameters, typename... Arguments>
    void Forward(void (OffersTelemetry::*operation)(Parameters...), const Arguments&... arguments) {
        // By index: a sink may report through the proxy while it is being told.
        for (std::size_t i = 0; i < telemetryImpls_.size(); ++i)
            (telemetryImpls_[i].get()->*operation)(arguments...);
    }

    FireAndForgetManager fnfManager_;
    // After the queue, so that the sinks, which watch it, go first.
    std::vector<std::unique_ptr<OffersTelemetry>> telemetryImpls_;
};

}  // namespace offers
