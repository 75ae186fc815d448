#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/lifetime.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/links/modal_app_store_handler.hpp"
#include "publisher/offers/links/offer_url_handler.hpp"
#include "publisher/offers/session/offer_gui_impl_base.hpp"
#include "publisher/offers/views/embedded_web_view_controller.hpp"
#include "publisher/offers/views/interstitial_ad_view_controller.hpp"

namespace offers {

class OffersTelemetryProxy;

/// What the GUI controller tells the session.
class OfferGUIControllerDelegate {
public:
    virtual ~OfferGUIControllerDelegate() = default;

    /// A page or the store sheet now covers the game.
    virtual void GuiControllerWillTakeOverScreen() = 0;
    /// Nothing covers it any more.
    virtual void GuiControllerWillResignScreen() = 0;
};

/// Makes and removes the offers GUI, keeps its pacing while there is none, and shows the full-screen pages
/// and the store sheet that an offer opens. While any of those covers the game the GUI stands still. Main
/// thread only.
class OfferGUIController final : public InterstitialAdViewControllerDelegate,
                                 public EmbeddedWebViewControllerDelegate,
                                 public ModalAppStoreHandlerDelegate,
                                 public OfferURLHandlerDelegate {
public:
    OfferGUIController();
    ~OfferGUIController();

    /// Without a factory no GUI is ever made, and the UI stays inactive.
    void SetGUIFactory(OfferGUIFactory factory) { factory_ = std::move(factory); }

    void ActivateUIInView(framework::OverlayStack* view, std::shared_ptr<const OfferConfig> config,
                          const std::string& theme, int corner, OfferGUIControllerDelegate* delegate);
    /// At once, or after the GUI has let its bubbles go.
    void DeactivateUI(bool immediately);
    void DeactivateUIComplete();
    bool IsUIActive() const { return offerGUI_ != nullptr; }
    /// Null while no GUI is shown.
    OfferGUIImplBase* GetOfferGUI() const { return offerGUI_.get(); }
    /// Takes away the pages and the sheet, telling nobody.
    void CloseModals();

    int GetFrameInterval() const { return frameInterval_; }
    void SetFrameInterval(int frameInterval);
    int GetUpdateMethod() const { return updateMethod_; }
    void SetUpdateMethod(int updateMethod);

    void SetTelemetryProxy(std::shared_ptr<OffersTelemetryProxy> proxy) {
        telemetryProxy_ = std::move(proxy);
    }
    void OfferDataUpdatedWithConfig(const std::shared_ptr<const OfferConfig>& config);
    void OfferImageDataUpdated();
    void OfferInterstitialDataUpdated();

    /// Shows the offer's unpacked page, unless one is shown already or the GUI has nowhere to show it.
    void PresentInterstitialAdsForOffer(const std::shared_ptr<OfferData>& offer, OfferURLHandler* urlHandler,
                                        std::uint32_t orientationMask, const OfferEventData& data);
    /// The same for a web page inside the game.
    void PresentEmbeddedWebViewForUrlString(const std::string& url, const ResourceBundle& bundle,
                                            OfferURLHandler* urlHandler, std::uint32_t orientationMask,
                                            const OfferEventData& data);
    InterstitialAdViewController* GetInterstitialAdViewController() const { return interstitial_.get(); }
    EmbeddedWebViewController* GetEmbeddedWebViewController() const { return embeddedWebView_.get(); }
    ModalAppStoreHandler& GetAppStoreHandler() const { return *appstoreHandler_; }
    /// An address that another program asks the game to open goes to the web page shown, else to the
    /// interstitial page shown; with neither it is not taken.
    bool OpenUrl(const std::string& url, const std::string& sourceApplication,
                 const std::string& annotation) const;

    /// Raised with true when the GUI's first bubble is released and false when the last one has gone.
    Event<bool> BackgroundLayerChanged;

    // The link handler's questions. The sheet is refused when the configuration of the showing says so.
    bool DisplayModalAppStoreForId(const std::string& storeId) override;
    /// Always true, as the link then counts as opened.
    bool DisplayEmbeddedWebViewForUrlString(const std::string& url, const ResourceBundle& bundle,
                                            OfferURLHandler& offerUrlHandler, std::uint32_t orientationMask,
                                            const OfferEventData& data) override;

    // What the pages and the sheet tell.
    void DismissInterstitialAds() override;
    void InterstitialAdsWillDisplay() override;
    void DismissEmbeddedWebView() override;
    void EmbeddedWebViewWillDisplay() override;
    void OnModalAppStorePresented() override;
    void OnModalAppStoreDismissed() override;

private:
    enum class Cover { Interstitial = 1, EmbeddedWebView = 2, StoreSheet = 4 };

    /// A page reports every load it finishes, so covering is a state, not a count.
    void SetCovered(Cover cover, bool covered);
    ModalPresenter* GetModalPresenter() const;

    OfferGUIFactory factory_;
    int frameInterval_ = 2;
    int updateMethod_ = 0;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::unique_ptr<OfferGUIImplBase> offerGUI_;
    std::shared_ptr<InterstitialAdViewController> interstitial_;
    std::shared_ptr<EmbeddedWebViewController> embeddedWebView_;
    std::unique_ptr<ModalAppStoreHandler> appstoreHandler_;
    OfferGUIControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<const OfferConfig> offerConfig_;
    int covers_ = 0;
    /// Tells a late goodbye of an earlier GUI from that of the one shown now.
    std::uint64_t shownGuiNumber_ = 0;
    Lifetime guiLifetime_;
    Lifetime lifetime_;
};

}  // namespace offers
