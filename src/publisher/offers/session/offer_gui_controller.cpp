#include "publisher/offers/session/offer_gui_controller.hpp"

#include "base/frame_disposal.hpp"

namespace offers {

OfferGUIController::~OfferGUIController() {
    if (offerGUI_) DeactivateUIComplete();
}

void OfferGUIController::ActivateUIInView(framework::OverlayStack* view,
                                          std::shared_ptr<const OfferConfig> config, const std::string& theme,
                                          int corner, OfferGUIControllerDelegate* delegate) {
    delegate_ = delegate;
    offerConfig_ = std::move(config);
    if (offerGUI_ || !factory_) return;
    offerGUI_ = factory_(offerConfig_, theme);
    if (!offerGUI_) return;
    ++shownGuiNumber_;
    guiLifetime_ += offerGUI_->BackgroundLayerActive.Subscribe(
        [this](bool active) { BackgroundLayerChanged.Raise(active); });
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
    offerGUI_->DeactivateUIWithCallback(guiLifetime_.Guard([this, number] {
        if (number == shownGuiNumber_) DeactivateUIComplete();
    }));
}

void OfferGUIController::DeactivateUIComplete() {
    if (!offerGUI_) return;
    guiLifetime_.Clear();
    std::shared_ptr<OfferGUIImplBase> gone = std::move(offerGUI_);
    gone->RemoveView();
    // The GUI may have called from inside its own update.
    FrameDisposal::Defer(std::move(gone));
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
    if (offerGUI_) offerGUI_->OfferDataUpdatedWithConfig(config);
}

void OfferGUIController::OfferImageDataUpdated() {
    if (offerGUI_) offerGUI_->OfferImageDataUpdated();
}

void OfferGUIController::OfferInterstitialDataUpdated() {
    if (offerGUI_) offerGUI_->OfferInterstitialDataUpdated();
}

}  // namespace offers
