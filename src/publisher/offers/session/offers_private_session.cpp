/*
 * Runs one offers session from the feed download to the closing flush of telemetry. The downloader
 * reports back here: offers are filtered into a list, and a configuration brings a new telemetry
 * proxy and a fresh look at any waiting activation. An activation either shows the GUI at once or
 * waits on a polled calendar timer, and both paths end in ShowUI. The GUI then draws on the offer
 * list through the const queries, while the GUI controller reports covers and bubbles, which are
 * passed to the game's delegate.
 */
#include "publisher/offers/session/offers_private_session.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/frame_disposal.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"
#include "publisher/offers/feed/package_folders.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy_factory.hpp"

namespace offers {
namespace {

constexpr const char* kStoreId = "OffersPrivateSession_DataStore";
/// How often a waiting first showing looks at the clock. The wait is counted on the calendar, which goes on
/// while the game is closed, so it cannot be a timer of game time.
constexpr TimeSpan kActivationPollInterval = TimeSpan::FromMilliseconds(250);

// An empty slot means that no session object exists. SharedInstance fills it and ReleaseInstance
// empties it.
std::unique_ptr<OffersPrivateSession>& SharedSlot() {
    static std::unique_ptr<OffersPrivateSession> instance;
    return instance;
}

bool Contains(const std::vector<std::string>& identifiers, const std::string& identifier) {
    return std::ranges::find(identifiers, identifier) != identifiers.end();
}

}  // namespace

OffersPrivateSession& OffersPrivateSession::SharedInstance() {
    auto& instance = SharedSlot();
    if (!instance) instance = std::make_unique<OffersPrivateSession>();
    return *instance;
}

// The slot is empty as soon as this returns, so the next SharedInstance call makes a new session
// while the old one still awaits disposal.
void OffersPrivateSession::ReleaseInstance() {
    // Whatever is still on the stack of the old session must not see it freed under its feet.
    if (auto old = std::move(SharedSlot()))
        FrameDisposal::Defer(std::shared_ptr<OffersPrivateSession>(std::move(old)));
}

bool OffersPrivateSession::HasSharedInstance() {
    return SharedSlot() != nullptr;
}

OffersPrivateSession::OffersPrivateSession()
    : offerGUIController_(std::make_unique<OfferGUIController>()), dataStore_(DataStore::Open(kStoreId)) {
    // Twelve is room reserved in advance, not a limit; a thirteenth offer is still taken.
    offersList_.reserve(12);
    offersDisplayed_.reserve(12);
    lifetime_ += offerGUIController_->BackgroundLayerChanged.Subscribe(
        [this](bool active) { OfferBackgroundChanged(active); });
}

OffersPrivateSession::~OffersPrivateSession() {
    if (IsSessionActive()) CloseSession();
    // Offers are shared and may outlive the session, yet they hold a plain pointer to it as their
    // event handler. CloseSession leaves that pointer in place, so it is cleared here.
    for (const auto& offer : offersList_) offer->SetEventHandler(nullptr);
}

void OffersPrivateSession::InitSession(OfferSessionDelegate* delegate, const std::string& theme,
                                       std::int32_t orientationMask, OfferGUIFactory guiFactory) {
    // A second start during an active session is ignored whole, including its delegate, theme and
    // factory.
    if (IsSessionActive()) return;
    LogSessionStart("Offers");
    applicationId_ = settings::kBundleId.Get();
    delegate_ = delegate;
    offerThemeName_ = theme;
    orientationMask_ = orientationMask;
    offerGUIController_->SetGUIFactory(std::move(guiFactory));

    offersHTTP_ = std::make_unique<OffersHTTP>(this, dataStore_, orientationMask_);
    offerUrlHandler_ = std::make_unique<OfferURLHandler>(offerGUIController_.get(), offerThemeName_);
    // The download starts last, when the link handler and the GUI factory are already in place for
    // what the reply sets off.
    offersHTTP_->DownloadLatestOfferDataViaMainThread();
    if (!Host::Instance) LogError("[Rivave] Error: No windows found on shared application");
}

void OffersPrivateSession::CloseSession() {
    if (!IsSessionActive()) return;
    // Requests are cancelled first so that no reply arrives in a half-closed session. The GUI
    // follows while the session still counts as active, since DeactivateUI does nothing otherwise.
    // Pages hold a plain pointer to the link handler and are therefore dismissed before it is
    // destroyed.
    if (offersHTTP_) offersHTTP_->CancelAllOutstandingRequests();
    DeactivateUI(true);
    offerGUIController_->CloseModals();
    offerUrlHandler_.reset();
    // The proxy reports through the downloader's clients, so it goes first.
    TelemetryFlushEvents();
    telemetryProxy_.reset();
    // The offers and the GUI controller share the proxy, so they must let go of it too before the
    // downloader is destroyed.
    for (const auto& offer : offersList_) offer->SetTelemetryProxy(nullptr);
    offerGUIController_->SetTelemetryProxy(nullptr);
    if (offersHTTP_) offersHTTP_->SetDelegate(nullptr);
    offersHTTP_.reset();
    delegate_ = nullptr;
    offerThemeName_.clear();
    applicationId_.reset();
    sessionLifetime_.Clear();
}

bool OffersPrivateSession::IsUIActive() const {
    // A waiting activation counts as active, so a second ActivateUIInView during the wait neither
    // restarts it nor replaces its view and corner.
    return activationTimer_.has_value() || offerGUIController_->IsUIActive();
}

void OffersPrivateSession::ActivateUIInView(framework::OverlayStack* view, int corner) {
    if (!IsSessionActive() || IsUIActive()) return;
    AttemptUIActivation({.view = view, .corner = corner});
}

void OffersPrivateSession::AttemptUIActivation(const OfferActivationRequest& request) {
    if (TimeSinceFirstActivationExpired()) {
        ShowUI(request);
        return;
    }
    const auto first = dataStore_->GetFirstActivationTimestamp();
    // The test above has just recorded a first activation if there was none. Should the store
    // still have none, counting from now asks for the whole wait.
    CreateActivationTimer(request, GetRemainingTimeSinceFirstActivation(first.value_or(Calendar::UtcNow())));
}

// More than a test: the first call records the present time, writes it to disk so that the wait
// carries over to later runs, and answers false. Even a wait of zero thus goes through the timer
// once, which then shows the GUI within the same call.
bool OffersPrivateSession::TimeSinceFirstActivationExpired() {
    const auto first = dataStore_->GetFirstActivationTimestamp();
    if (!first) {
        dataStore_->SetFirstActivationTimestamp(Calendar::UtcNow());
        dataStore_->WriteToFile();
        return false;
    }
    return GetRemainingTimeSinceFirstActivation(*first) <= 0;
}

double OffersPrivateSession::GetRemainingTimeSinceFirstActivation(DateTime first) const {
    // Without a configured wait the result is the same constant however long ago the first
    // activation was. The reckoning is repeated when a configuration arrives.
    if (!offerConfig_ || !offerConfig_->firstOfferWait) return kWaitWithoutConfigSeconds;
    // With a wait of 60 seconds, 45 seconds after the first activation leaves 15, and 70 seconds
    // after it gives -10, which counts as expired.
    return *offerConfig_->firstOfferWait - (Calendar::UtcNow() - first).GetTotalSeconds();
}

void OffersPrivateSession::CreateActivationTimer(const OfferActivationRequest& request, double seconds) {
    activationTimer_.emplace();
    activationTimer_->due = Calendar::UtcNow() + TimeSpan::FromSeconds(std::max(seconds, 0.0));
    activationTimer_->request = request;
    PollActivationTimer();
}

void OffersPrivateSession::PollActivationTimer() {
    if (!activationTimer_) return;
    if (Calendar::UtcNow() < activationTimer_->due) {
        // Each look at the clock books the next one, and the handle is kept inside the timer it
        // serves.
        activationTimer_->polling =
            MainThread::PostAfter(kActivationPollInterval, [this] { PollActivationTimer(); });
        return;
    }
    // Copied because the request lives inside the timer that is about to be stopped.
    const OfferActivationRequest request = activationTimer_->request;
    StopActivationTimer();
    ShowUI(request);
}

void OffersPrivateSession::ShowUI(const OfferActivationRequest& request) {
    if (offerListShufflePending_ && offerListProvider_) {
        // The provider orders the whole reply again. Only the offers that were taken when they arrived may
        // come back: the others are duplicates or of a kind that nothing handles.
        OfferList reordered;
        // A provider without a list counts as one with an empty list, which leaves no offers to
        // show.
        for (auto& offer : offerListProvider_->GetOfferList().value_or(OfferList{})) {
            // Shared pointers compare by address, so the provider must return the same objects,
            // not equal copies. If A and B were taken and the provider now gives C, B, A, the new
            // list is B, A.
            if (std::ranges::find(offersList_, offer) != offersList_.end())
                reordered.push_back(std::move(offer));
        }
        offersList_ = std::move(reordered);
        UpdateAssetListForOffers();
        offerListShufflePending_ = false;
    }
    offerGUIController_->ActivateUIInView(request.view, offerConfig_, offerThemeName_, request.corner, this);
}

void OffersPrivateSession::UpdateAssetListForOffers() {
    for (const auto& offer : offersList_) {
        // An offer without a provider keeps the bundles it has, while one whose provider finds
        // nothing ends up with an empty list.
        if (const auto& provider = offer->GetAssetListProvider())
            offer->imageBundles = provider->AssetListFromOffer(*offer).value_or(OfferImageBundleList{});
    }
}

void OffersPrivateSession::DeactivateUI(bool immediately) {
    // Stopped before the test below, so cancelling a showing that was still waiting ends here,
    // without asking for a new order of the offers.
    StopActivationTimer();
    if (!IsSessionActive() || !IsUIActive()) return;
    offerGUIController_->DeactivateUI(immediately);
    // The next ShowUI sees this and lets the provider order the offers again.
    offerListShufflePending_ = true;
    TelemetryFlushEvents();
}

std::size_t OffersPrivateSession::RemainingNewOffersToDisplay() const {
    // Readiness plays no part: with five offers listed and two of them displayed the answer is
    // three, even if some images are still missing.
    return static_cast<std::size_t>(std::ranges::count_if(offersList_, [this](const auto& offer) {
        return !Contains(offersDisplayed_, offer->GetIdentifier());
    }));
}

bool OffersPrivateSession::HasOfferBeenDisplayed(const std::string& identifier) const {
    return Contains(offersDisplayed_, identifier);
}

std::shared_ptr<OfferData> OffersPrivateSession::NextOfferDataFromListUsingFilter(
    const std::vector<std::string>& released) const {
    // An offer that is not ready is passed over, so a later one may go first. The count query
    // below is stricter and stops at it.
    for (const auto& offer : offersList_) {
        if (!Contains(released, offer->GetIdentifier()) && offer->IsReadyToDisplay()) return offer;
    }
    return nullptr;
}

// Take offers A, B, C, D with A released and a count of 2: A is skipped, B and C are ready, and
// the answer is true. If C is not ready it is false. If C is released as well it is also false,
// because the run after B is broken.
bool OffersPrivateSession::AreOffersWithCountAvailableAndReadyInOrderAfter(
    std::size_t count, const std::vector<std::string>& released) const {
    if (count == 0 || offersList_.empty()) return false;
    std::size_t ready = 0;
    for (std::size_t i = 0; i < offersList_.size(); ++i) {
        const OfferData& offer = *offersList_[i];
        if (Contains(released, offer.GetIdentifier())) {
            if (ready > 0) return false;
            continue;
        }
        if (!offer.IsReadyToDisplay()) return false;
        ++ready;
        // Reaching the end of the list with fewer ready offers than asked for is enough: with A, B
        // and C released, D alone satisfies a count of 3.
        if (ready == count || i + 1 == offersList_.size()) return true;
    }
    // Reached when every offer has been released.
    return false;
}

void OffersPrivateSession::OfferListProviderDetermined(std::shared_ptr<OfferListProvider> provider) {
    offerListProvider_ = std::move(provider);
}

void OffersPrivateSession::OfferDownloaded(const std::shared_ptr<OfferData>& offer) {
    AddOfferDataToList(offer);
}

void OffersPrivateSession::AddOfferDataToList(const std::shared_ptr<OfferData>& offer) {
    // The first offer to arrive under an identifier stays, and later ones are dropped without a
    // change to it.
    const bool listed = std::ranges::any_of(
        offersList_, [&](const auto& kept) { return kept->GetIdentifier() == offer->GetIdentifier(); });
    if (listed || !IsOfferAcceptable(*offer)) return;
    offersList_.push_back(offer);
    offer->SetEventHandler(this);
    // The proxy is null until a configuration has come; OfferDataUpdatedWithConfig then hands it
    // to the offers already listed.
    offer->SetTelemetryProxy(telemetryProxy_);
}

bool OffersPrivateSession::IsOfferAcceptable(const OfferData& offer) {
    if (!IsOfferTypeSupported(offer)) return false;
    // The identifier of an offer with a page names the page's folder.
    const bool hasPackage =
        offer.IsType(OfferData::kTypeInterstitial) || !offer.interstitialPackage.value_or("").empty();
    // An offer without a page may carry any identifier, since no folder is named after it. An
    // empty package name counts as no package.
    if (hasPackage && !IsSafeOfferId(offer.GetIdentifier())) {
        LogWarning("[Rivave] An offer was dropped: its identifier cannot name a folder");
        return false;
    }
    return true;
}

bool OffersPrivateSession::IsOfferTypeSupported(const OfferData& offer) {
    return offer.IsType(OfferData::kTypeWebLink) || offer.IsType(OfferData::kTypeInterstitial) ||
           offer.IsType(OfferData::kTypeStore);
}

void OffersPrivateSession::OfferDataUpdatedWithConfig(std::shared_ptr<const OfferConfig> config) {
    // A reply without a configuration leaves the earlier one and its proxy in force, though the
    // GUI is still told of the reply with null.
    if (config) {
        offerConfig_ = config;
        CreateTelemetryProxy();
        for (const auto& offer : offersList_) offer->SetTelemetryProxy(telemetryProxy_);
        offerGUIController_->SetTelemetryProxy(telemetryProxy_);
        if (activationTimer_) {
            // The wait may have been worked out without a configuration.
            const OfferActivationRequest request = activationTimer_->request;
            StopActivationTimer();
            // This may show the GUI at once, if the configured wait is already over; the new GUI
            // then receives the update below as well.
            AttemptUIActivation(request);
        }
    }
    offerGUIController_->OfferDataUpdatedWithConfig(config);
}

void OffersPrivateSession::OfferImageDownloaded(const std::string& identifier,
                                                std::shared_ptr<const Image> image, const std::string& url) {
    const auto found = std::ranges::find_if(
        offersList_, [&](const auto& offer) { return offer->GetIdentifier() == identifier; });
    // The image may belong to an offer that was refused or has since left the list, and it is then
    // ignored.
    if (found == offersList_.end()) return;
    const std::shared_ptr<OfferData> offer = *found;  // a handler of its news may change the list
    offer->ImageDownloaded(std::move(image), url);
    offerGUIController_->OfferImageDataUpdated();
}

void OffersPrivateSession::OfferInterstitialDataUpdated() {
    offerGUIController_->OfferInterstitialDataUpdated();
}

void OffersPrivateSession::GuiControllerWillTakeOverScreen() {
    if (delegate_) delegate_->PauseDrawing();
}

void OffersPrivateSession::GuiControllerWillResignScreen() {
    if (delegate_) delegate_->RestartDrawing();
}

void OffersPrivateSession::AddOfferToDisplayedList(const std::string& identifier) {
    // Repeats are not filtered out; a lookup with Contains gives the same answer for them.
    offersDisplayed_.push_back(identifier);
}

void OffersPrivateSession::PresentInterstitialAdsForOffer(const std::shared_ptr<OfferData>& offer,
                                                          const OfferEventData& data) {
    offerGUIController_->PresentInterstitialAdsForOffer(offer, offerUrlHandler_.get(),
                                                        static_cast<std::uint32_t>(orientationMask_), data);
}

void OffersPrivateSession::OpenOfferUrl(const std::string& url, bool embedded, const OfferEventData& data) {
    if (!offerUrlHandler_) return;
    // The configuration can only forbid the embedded view: a link asked for outside it is never
    // moved inside. A missing flag forbids nothing.
    const bool webViewDisabled = offerConfig_ && offerConfig_->disableEmbeddedWebView.value_or(false);
    offerUrlHandler_->OpenUrl(url, embedded && !webViewDisabled, static_cast<std::uint32_t>(orientationMask_),
                              data);
}

Subscription OffersPrivateSession::ObserveOpenUrlCompleted(
    std::function<void(const OpenUrlCompletion&)> handler) {
    // Without a link handler the caller gets an empty subscription, and its handler is not kept.
    if (!offerUrlHandler_) return {};
    return offerUrlHandler_->OpenUrlCompleted.Subscribe(std::move(handler));
}

void OffersPrivateSession::CreateTelemetryProxy() {
    // The proxy needs both the configuration and the downloader's client factory. It is made anew
    // for each reply that brings a configuration, and each new one logs a session start.
    if (!offerConfig_ || !offersHTTP_) return;
    telemetryProxy_ = OffersTelemetryProxyFactory::TelemetryProxyWithOfferConfig(
        *offerConfig_, applicationId_.value_or(""), dataStore_, offersHTTP_->GetClientFactory());
    telemetryProxy_->LogSessionStartEventWithData({.conversionServerUrl = offerConfig_->conversionServerUrl});
}

void OffersPrivateSession::TelemetryFlushEvents() {
    if (telemetryProxy_) telemetryProxy_->FlushEvents();
}

void OffersPrivateSession::OfferBackgroundChanged(bool active) {
    // The controller can still report bubbles when the session is closed or has no delegate, and
    // such reports end here.
    if (!IsSessionActive() || !delegate_) return;
    if (active) {
        delegate_->OffersReleased();
    } else {
        delegate_->OffersClosed();
    }
}

}  // namespace offers
