/*
 * Passes each report on to the registered sinks, one after another, on the caller's thread. Every
 * Log method, and FlushEvents, hands Forward a pointer to the interface method of the same name
 * along with its own arguments, and Forward calls it on each sink. The only state is the list of
 * sinks and the queue that some of them share. Sinks are not told of reports made before they were
 * added, so they should be in place before reporting starts.
 */
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

#include "host/host.hpp"
#include "host/net/http_client.hpp"

namespace offers {

// The host is looked up once, here. Without one the queue gets a null HTTP client, and a host that
// appears later is not picked up by this proxy. The client, where there is one, still belongs to
// the host.
OffersTelemetryProxy::OffersTelemetryProxy(std::shared_ptr<DataStore> dataStore, ClientFactory& clientFactory)
    : fnfManager_(std::move(dataStore), clientFactory,
                  Host::Instance ? &Host::Instance->GetHttp() : nullptr) {}

// Takes ownership. Null is dropped here because Forward dereferences each entry without a check.
// Adding during a report is allowed: with two sinks, one added while the first is being told makes
// the size three, and the same report reaches it at index 2. The list has no lock, so callers must
// not add and report from different threads at once.
void OffersTelemetryProxy::AddImplementation(std::unique_ptr<OffersTelemetry> implementation) {
    if (implementation) telemetryImpls_.push_back(std::move(implementation));
}

// The pointer names a virtual method, so the call lands in each sink's own override, or in its
// base class where it has none. Arguments go by const reference, and all sinks see the same
// objects. An exception from one sink leaves the loop, and the sinks after it are not told.
void OffersTelemetryProxy::LogDisplayEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogDisplayEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogReleaseEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogReleaseEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogCloseEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogCloseEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogActivateEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogActivateEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogAppstoreOpenEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogAppstoreOpenEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogWebpageOpenEventForOffer(const OfferData& offer, const OfferEventData& data) {
    Forward(&OffersTelemetry::LogWebpageOpenEventForOffer, offer, data);
}

// All the incentive reports share one signature, so a forward that names the wrong one still
// compiles. When adding or copying one, check that the name passed to Forward matches the method
// around it.
void OffersTelemetryProxy::LogAvailableDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                      const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAvailableDialogDisplayEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogAvailableDialogDismissEventForIncentive(const Incentive& incentive,
                                                                      const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAvailableDialogDismissEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogPendingDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                    const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogPendingDialogDisplayEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogPendingDialogDismissEventForIncentive(const Incentive& incentive,
                                                                    const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogPendingDialogDismissEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogCriteriaMetDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                        const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogCriteriaMetDialogDisplayEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogCriteriaMetDialogDismissEventForIncentive(const Incentive& incentive,
                                                                        const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogCriteriaMetDialogDismissEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogAwardDialogDisplayEventForIncentive(const Incentive& incentive,
                                                                  const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAwardDialogDisplayEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogAwardDialogDismissEventForIncentive(const Incentive& incentive,
                                                                  const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAwardDialogDismissEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogActivateEventForIncentive(const Incentive& incentive,
                                                        const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogActivateEventForIncentive, incentive, data);
}

// Forwarded on its own, without touching the dialog report of similar name; whoever reports must
// make both calls if both are wanted.
void OffersTelemetryProxy::LogCriteriaMetEventForIncentive(const Incentive& incentive,
                                                           const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogCriteriaMetEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogAwardedEventForIncentive(const Incentive& incentive,
                                                       const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAwardedEventForIncentive, incentive, data);
}

void OffersTelemetryProxy::LogAppstoreOpenEventForIncentive(const Incentive& incentive,
                                                            const IncentiveEventData& data) {
    Forward(&OffersTelemetry::LogAppstoreOpenEventForIncentive, incentive, data);
}

// The interstitial reports take the same arguments as the other offer reports, so the compiler
// cannot tell them apart either.
void OffersTelemetryProxy::LogInterstitialOpenEventForOffer(const OfferData& offer,
                                                            const OfferEventData& data) {
    Forward(&OffersTelemetry::LogInterstitialOpenEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogInterstitialCloseEventForOffer(const OfferData& offer,
                                                             const OfferEventData& data) {
    Forward(&OffersTelemetry::LogInterstitialCloseEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogInterstitialClickThruEventForOffer(const OfferData& offer,
                                                                 const OfferEventData& data) {
    Forward(&OffersTelemetry::LogInterstitialClickThruEventForOffer, offer, data);
}

void OffersTelemetryProxy::LogEmbedOpenForUrl(const std::string& url) {
    Forward(&OffersTelemetry::LogEmbedOpenForUrl, url);
}

void OffersTelemetryProxy::LogEmbedCloseForUrl(const std::string& url) {
    Forward(&OffersTelemetry::LogEmbedCloseForUrl, url);
}

// The string is handed on unchanged. It shares its type with the URL reports around it, so a store
// id must not be sent through those.
void OffersTelemetryProxy::LogEmbedActivateForGameId(const std::string& storeId) {
    Forward(&OffersTelemetry::LogEmbedActivateForGameId, storeId);
}

void OffersTelemetryProxy::LogEmbedActivateForUrl(const std::string& url) {
    Forward(&OffersTelemetry::LogEmbedActivateForUrl, url);
}

// Sinks differ in what they take up: the Google one has no override for this report and leaves it
// to its base class.
void OffersTelemetryProxy::LogSessionStartEventWithData(const SessionStartData& data) {
    Forward(&OffersTelemetry::LogSessionStartEventWithData, data);
}

// A sink may answer a report by making another through the proxy. That inner report runs through
// all the sinks, the sender included, before the outer loop goes on. A sink must therefore not
// answer a report with the same one unconditionally, or the calls would never end.
void OffersTelemetryProxy::LogPurchaseConversionEventWithData(const Json& data) {
    Forward(&OffersTelemetry::LogPurchaseConversionEventWithData, data);
}

// Asks the sinks alone; the shared queue is not called from here. Nothing is returned, so a caller
// cannot learn from this whether anything was delivered.
void OffersTelemetryProxy::FlushEvents() {
    Forward(&OffersTelemetry::FlushEvents);
}

}  // namespace offers
