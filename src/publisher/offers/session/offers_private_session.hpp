#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.hpp"
#include "base/lifetime.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/feed/offers_http.hpp"
#include "publisher/offers/session/offer_gui_controller.hpp"
#include "publisher/offers/session/offer_session_delegate.hpp"
#include "publisher/offers/store/data_store.hpp"

namespace offers {

class OfferListProvider;
class OffersTelemetryProxy;

/// Where and from which corner the offers are to be shown.
struct OfferActivationRequest {
    framework::OverlayStack* view = nullptr;
    int corner = 0;
};

/// The one offers session of the process: it fetches the feed, keeps the offers in order, decides when the
/// GUI may appear and carries out what happens to an offer. `OfferSession` is its public face. Main thread
/// only.
class OffersPrivateSession final : public OffersHTTPDelegate,
                                   public OfferGUIControllerDelegate,
                                   public OfferEventHandler {
public:
    /// How long the very first showing waits while no configuration has said otherwise.
    static constexpr double kWaitWithoutConfigSeconds = 978307200.0;

    /// Made on first use.
    static OffersPrivateSession& SharedInstance();
    static void ReleaseInstance();
    static bool HasSharedInstance();

    OffersPrivateSession();
    ~OffersPrivateSession() override;

    /// Nothing when a session is running. Without a GUI factory offers are fetched but never shown.
    void InitSession(OfferSessionDelegate* delegate, const std::string& theme, std::int32_t orientationMask,
                     OfferGUIFactory guiFactory);
    void CloseSession();
    bool IsSessionActive() const { return applicationId_.has_value(); }

    void ActivateUIInView(framework::OverlayStack* view, int corner);
    /// At once, or letting the bubbles leave first.
    void DeactivateUI(bool immediately);
    /// Also while the first showing is still waiting for its time.
    bool IsUIActive() const;
    void SetFrameInterval(int frameInterval) { offerGUIController_->SetFrameInterval(frameInterval); }
    void SetUpdateMethod(int updateMethod) { offerGUIController_->SetUpdateMethod(updateMethod); }
    int GetFrameInterval() const { return offerGUIController_->GetFrameInterval(); }
    int GetUpdateMethod() const { return offerGUIController_->GetUpdateMethod(); }

    // What the GUI asks, through `OfferGUISession`.
    bool OfferDataAvailable() const { return !offersList_.empty(); }
    std::size_t RemainingNewOffersToDisplay() const;
    bool HasOfferBeenDisplayed(const std::string& identifier) const;
    std::shared_ptr<OfferData> NextOfferDataFromListUsingFilter(
        const std::vector<std::string>& released) const;
    bool AreOffersWithCountAvailableAndReadyInOrderAfter(std::size_t count,
                                                         const std::vector<std::string>& released) const;
    const std::shared_ptr<const OfferConfig>& GetOfferConfig() const { return offerConfig_; }

    /// An address that another program asks the game to open; the GUI controller answers whether it was
    /// taken.
    bool OpenUrl(const std::string& url, const std::string& sourceApplication,
                 const std::string& annotation) const {
        return offerGUIController_->OpenUrl(url, sourceApplication, annotation);
    }

    const std::vector<std::shared_ptr<OfferData>>& GetOffersList() const { return offersList_; }
    DataStore& GetDataStore() const { return *dataStore_; }
    OfferGUIController& GetOfferGUIController() const { return *offerGUIController_; }
    /// Null while no session is started.
    OfferURLHandler* GetOfferUrlHandler() const { return offerUrlHandler_.get(); }
    const std::shared_ptr<OffersTelemetryProxy>& GetTelemetryProxy() const { return telemetryProxy_; }

    // Feed events.
    void OfferListProviderDetermined(std::shared_ptr<OfferListProvider> provider) override;
    void OfferDownloaded(const std::shared_ptr<OfferData>& offer) override;
    void OfferDataUpdatedWithConfig(std::shared_ptr<const OfferConfig> config) override;
    void OfferImageDownloaded(const std::string& identifier, std::shared_ptr<const Image> image,
                              const std::string& url) override;
    void OfferInterstitialDataUpdated() override;
    void OfferDownloadControllerFailed() override {}

    // The GUI controller's notices.
    void GuiControllerWillTakeOverScreen() override;
    void GuiControllerWillResignScreen() override;

    // What the offers ask of their handler.
    void AddOfferToActivatedList(const std::string& /*identifier*/) override {}
    void AddOfferToDisplayedList(const std::string& identifier) override;
    void PresentInterstitialAdsForOffer(const std::shared_ptr<OfferData>& offer,
                                        const OfferEventData& data) override;
    void OpenOfferUrl(const std::string& url, bool embedded, const OfferEventData& data) override;
    Subscription ObserveOpenUrlCompleted(std::function<void(const OpenUrlCompletion&)> handler) override;

private:
    struct ActivationTimer {
        DateTime due;
        OfferActivationRequest request;
        Subscription polling;
    };

    void AttemptUIActivation(const OfferActivationRequest& request);
    bool TimeSinceFirstActivationExpired();
    double GetRemainingTimeSinceFirstActivation(DateTime first) const;
    void CreateActivationTimer(const OfferActivationRequest& request, double seconds);
    void PollActivationTimer();
    void StopActivationTimer() { activationTimer_.reset(); }
    void ShowUI(const OfferActivationRequest& request);
    void UpdateAssetListForOffers();
    void AddOfferDataToList(const std::shared_ptr<OfferData>& offer);
    static bool IsOfferTypeSupported(const OfferData& offer);
    /// Of a supported type, and with a name that can name its page's folder if it has one.
    static bool IsOfferAcceptable(const OfferData& offer);
    void CreateTelemetryProxy();
    void TelemetryFlushEvents();
    void OfferBackgroundChanged(bool active);

    bool offerListShufflePending_ = false;
    OfferSessionDelegate* delegate_ = nullptr;
    std::int32_t orientationMask_ = 0;
    std::unique_ptr<OfferGUIController> offerGUIController_;
    std::optional<std::string> applicationId_;
    std::shared_ptr<const OfferConfig> offerConfig_;
    std::shared_ptr<DataStore> dataStore_;
    std::unique_ptr<OfferURLHandler> offerUrlHandler_;
    std::unique_ptr<OffersHTTP> offersHTTP_;
    std::string offerThemeName_;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::vector<std::shared_ptr<OfferData>> offersList_;
    std::vector<std::string> offersDisplayed_;
    std::optional<ActivationTimer> activationTimer_;
    std::shared_ptr<OfferListProvider> offerListProvider_;
    Lifetime sessionLifetime_;
    Lifetime lifetime_;
};

}  // namespace offers
