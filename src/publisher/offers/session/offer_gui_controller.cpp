/*
 * Owns the offers GUI of the current showing together with the interstitial page, the web page and
 * the store sheet opened from it. ActivateUIInView makes a GUI through the factory, and both ways
 * of deactivating end in DeactivateUIComplete, which removes it and defers its destruction. Pages
 * need a presenter, which the GUI supplies, and their reports come back through the delegate
 * methods into SetCovered. That method keeps one bit for each kind of cover, and it pauses or
 * resumes the GUI and tells the delegate when the first cover comes or the last one goes.
 */
#include "publisher/offers/session/offer_gui_controller.hpp"

#include "base/frame_disposal.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"

namespace offers {
namespace {

/// Takes a page away once its own code has left the stack.
template <typename Screen>
void DismissLater(std::shared_ptr<Screen> screen) {
    if (!screen) return;
    // The delegate is cleared before Dismiss, so nothing the dismissal sets off can reach the
    // controller through it.
    screen->SetDelegate(nullptr);
    if (screen->IsPresented()) screen->Dismiss();
    FrameDisposal::Defer(std::move(screen));
}

}  // namespace

OfferGUIController::OfferGUIController() : appstoreHandler_(std::make_unique<ModalAppStoreHandler>(this)) {}

OfferGUIController::~OfferGUIController() {
    CloseModals();
    if (offerGUI_) DeactivateUIComplete();
}

void OfferGUIController::ActivateUIInView(framework::OverlayStack* view,
                                          std::shared_ptr<const OfferConfig> config, const std::string& theme,
                                          int corner, OfferGUIControllerDelegate* delegate) {
    delegate_ = delegate;
    offerConfig_ = std::move(config);
    // The new delegate and configuration are kept even when a GUI is already shown, but the view,
    // theme and corner of such a call are ignored.
    if (offerGUI_ || !factory_) return;
    offerGUI_ = factory_(offerConfig_, theme);
    if (!offerGUI_) return;
    ++shownGuiNumber_;
    guiLifetime_ += offerGUI_->BackgroundLayerActive.Subscribe(
        [this](bool active) { BackgroundLayerChanged.Raise(active); });
    // A new GUI knows nothing of pacing set while there was none, so the remembered values are
    // handed over before it starts drawing.
    offerGUI_->SetFrameInterval(frameInterval_);
    offerGUI_->SetUpdateMethod(updateMethod_);
    offerGUI_->SetCornerToDisplayFrom(corner);
    if (view) offerGUI_->StartDrawingOnView(*view);
}

void OfferGUIController::DeactivateUI(bool immediately) {
    if (immediately) {
        DeactivateUIComplete();
        return;
    }
    if (!offerGUI_) return;
    // A goodbye that comes after this GUI has been replaced must leave the new one alone.
    const std::uint64_t number = shownGuiNumber_;
    // If GUI 1 is still leaving when it is removed and GUI 2 is shown, its callback carries 1
    // while the counter says 2, and GUI 2 stays.
    offerGUI_->DeactivateUIWithCallback(guiLifetime_.Guard([this, number] {
        if (number == shownGuiNumber_) DeactivateUIComplete();
    }));
}

void OfferGUIController::DeactivateUIComplete() {
    if (!offerGUI_) return;
    // Ending the subscriptions first keeps whatever RemoveView raises from being passed on. The
    // pointer is moved out before that call too, so a nested DeactivateUIComplete finds no GUI and
    // returns.
    guiLifetime_.Clear();
    std::shared_ptr<OfferGUIImplBase> gone = std::move(offerGUI_);
    gone->RemoveView();
    // The GUI may have called from inside its own update.
    FrameDisposal::Defer(std::move(gone));
}

void OfferGUIController::CloseModals() {
    DismissLater(std::move(interstitial_));
    DismissLater(std::move(embeddedWebView_));
    // The old handler is cut off before it is replaced, so a late report from its sheet cannot set
    // a cover bit again. The bits are then zeroed directly, since SetCovered would notify the GUI
    // and the delegate.
    appstoreHandler_->SetDelegate(nullptr);
    appstoreHandler_ = std::make_unique<ModalAppStoreHandler>(this);
    covers_ = 0;
}

void OfferGUIController::SetFrameInterval(int frameInterval) {
    if (offerGUI_) offerGUI_->SetFrameInterval(frameInterval);
    frameInterval_ = frameInterval;
}

void OfferGUIController::SetUpdateMethod(int updateMethod) {
    if (offerGUI_) offerGUI_->SetUpdateMethod(updateMethod);
    updateMethod_ = updateMethod;
}

void OfferGUIController::OfferDataUpdatedWithConfig(const std::shared_ptr<const OfferConfig>& config) {
    // The configuration is only passed on. DisplayModalAppStoreForId goes on reading the one given
    // to the last ActivateUIInView.
    if (offerGUI_) offerGUI_->OfferDataUpdatedWithConfig(config);
}

void OfferGUIController::OfferImageDataUpdated() {
    if (offerGUI_) offerGUI_->OfferImageDataUpdated();
}

void OfferGUIController::OfferInterstitialDataUpdated() {
    if (offerGUI_) offerGUI_->OfferInterstitialDataUpdated();
}

ModalPresenter* OfferGUIController::GetModalPresenter() const {
    return offerGUI_ ? offerGUI_->GetOfferGUIViewControllerForModalView() : nullptr;
}

void OfferGUIController::PresentInterstitialAdsForOffer(const std::shared_ptr<OfferData>& offer,
                                                        OfferURLHandler* urlHandler,
                                                        std::uint32_t orientationMask,
                                                        const OfferEventData& data) {
    ModalPresenter* presenter = GetModalPresenter();
    if (interstitial_ || !presenter) return;
    // The member is set before Present, so a second request arriving during the presentation is
    // turned away by the test above.
    interstitial_ = std::make_shared<InterstitialAdViewController>(offer, this, telemetryProxy_, urlHandler,
                                                                   orientationMask, data);
    presenter->Present(interstitial_);
}

void OfferGUIController::PresentEmbeddedWebViewForUrlString(const std::string& url,
                                                            const ResourceBundle& bundle,
                                                            OfferURLHandler* urlHandler,
                                                            std::uint32_t orientationMask,
                                                            const OfferEventData& data) {
    ModalPresenter* presenter = GetModalPresenter();
    if (embeddedWebView_ || !presenter) return;
    embeddedWebView_ = std::make_shared<EmbeddedWebViewController>(url, this, telemetryProxy_, bundle,
                                                                   urlHandler, orientationMask, data);
    // An interstitial page may open it, and then it goes over that page.
    presenter->PresentOnTop(embeddedWebView_);
}

bool OfferGUIController::DisplayModalAppStoreForId(const std::string& storeId) {
    if (offerConfig_ && offerConfig_->disableEmbeddedAppStore.value_or(false)) return false;
    ModalPresenter* presenter = GetModalPresenter();
    // A web page can outlast the GUI that presented it. The sheet then goes to the host's own
    // modals, because GetModalPresenter has nothing to offer.
    if (!presenter && embeddedWebView_ && Host::Instance) presenter = &Host::Instance->GetModals();
    return appstoreHandler_->DisplayModalAppStoreForId(
        storeId, presenter, offerConfig_ ? offerConfig_->affiliateToken : std::nullopt,
        offerConfig_ ? offerConfig_->providerToken : std::nullopt);
}

bool OfferGUIController::DisplayEmbeddedWebViewForUrlString(const std::string& url,
                                                            const ResourceBundle& bundle,
                                                            OfferURLHandler& offerUrlHandler,
                                                            std::uint32_t orientationMask,
                                                            const OfferEventData& data) {
    PresentEmbeddedWebViewForUrlString(url, bundle, &offerUrlHandler, orientationMask, data);
    return true;
}

bool OfferGUIController::OpenUrl(const std::string& url, const std::string& sourceApplication,
                                 const std::string& annotation) const {
    // The web page is asked first because it may lie over an interstitial page that is still open.
    if (embeddedWebView_) return embeddedWebView_->OpenUrl(url, sourceApplication, annotation);
    if (interstitial_) return interstitial_->OpenUrl(url, sourceApplication, annotation);
    return false;
}

void OfferGUIController::DismissInterstitialAds() {
    // The cover is lifted before the page is dismissed. Moving the pointer out empties the member
    // at once, so another page can be presented while this one waits for disposal.
    SetCovered(Cover::Interstitial, false);
    DismissLater(std::move(interstitial_));
}

void OfferGUIController::InterstitialAdsWillDisplay() {
    SetCovered(Cover::Interstitial, true);
}

void OfferGUIController::DismissEmbeddedWebView() {
    SetCovered(Cover::EmbeddedWebView, false);
    DismissLater(std::move(embeddedWebView_));
}

void OfferGUIController::EmbeddedWebViewWillDisplay() {
    SetCovered(Cover::EmbeddedWebView, true);
}

void OfferGUIController::OnModalAppStorePresented() {
    SetCovered(Cover::StoreSheet, true);
}

void OfferGUIController::OnModalAppStoreDismissed() {
    SetCovered(Cover::StoreSheet, false);
}

// Only a change between no cover and some cover is reported. An interstitial takes the bits from 0
// to 1 and pauses; a web page over it makes 3, and closing the interstitial leaves 2, both
// silently; closing the web page gives 0 and resumes. Setting a bit twice changes nothing.
void OfferGUIController::SetCovered(Cover cover, bool covered) {
    const bool wasCovered = covers_ != 0;
    covers_ = covered ? covers_ | static_cast<int>(cover) : covers_ & ~static_cast<int>(cover);
    const bool isCovered = covers_ != 0;
    if (isCovered == wasCovered) return;
    if (isCovered) {
        if (offerGUI_) offerGUI_->PauseDrawing();
        if (delegate_) delegate_->GuiControllerWillTakeOverScreen();
    } else {
        if (offerGUI_) offerGUI_->ResumeDrawing();
        if (delegate_) delegate_->GuiControllerWillResignScreen();
    }
}

}  // namespace offers
