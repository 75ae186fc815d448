#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/lifetime.hpp"
#include "publisher/offers/feed/offer_data.hpp"
#include "publisher/offers/session/offer_gui_impl_base.hpp"

namespace offers {

class OffersTelemetryProxy;

/// What the GUI controller tells the session.
class OfferGUIControllerDelegate {
public:
    virtual ~OfferGUIControllerDelegate() = default;

    virtual void GuiControllerWillTakeOverScreen() = 0;
    virtual void GuiControllerWillResignScreen() = 0;
};

/// Makes and removes the offers GUI, keeps its pacing while there is none, and shows the full-screen pages
/// that an offer opens. Main thread only.
class OfferGUIController {
public:
    OfferGUIController() = default;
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

    /// Raised with true when the GUI's first bubble is released and false when the last one has gone.
    Event<bool> BackgroundLayerChanged;

private:
    OfferGUIFactory factory_;
    int frameInterval_ = 2;
    int updateMethod_ = 0;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::unique_ptr<OfferGUIImplBase> offerGUI_;
    OfferGUIControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<const OfferConfig> offerConfig_;
    /// Tells a late goodbye of an earlier GUI from that of the one shown now.
    std::uint64_t shownGuiNumber_ = 0;
    Lifetime guiLifetime_;
    Lifetime lifetime_;
};

}  // namespace offers
