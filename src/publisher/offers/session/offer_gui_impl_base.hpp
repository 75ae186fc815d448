#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/event.hpp"
#include "publisher/offers/feed/offer_config.hpp"

namespace framework {
class OverlayStack;
}

namespace host {
class ModalPresenter;
}

namespace offers {

/// What every offers GUI does for the library. The library makes one through an `OfferGUIFactory` at each
/// showing and drops it when the GUI has gone; it never knows the GUI's own type. Every operation may be
/// left as it is here, where it does nothing.
class OfferGUIImplBase {
public:
    OfferGUIImplBase() = default;
    OfferGUIImplBase(const OfferGUIImplBase&) = delete;
    OfferGUIImplBase& operator=(const OfferGUIImplBase&) = delete;
    virtual ~OfferGUIImplBase() = default;

    /// Raised with true when the first bubble is released, with false when the last released one has been
    /// activated or closed.
    Event<bool> BackgroundLayerActive;

    /// Starts drawing over the game: the GUI puts itself on these overlays.
    virtual void StartDrawingOnView(framework::OverlayStack& /*view*/) {}
    /// A full-screen page covers the game; the GUI stands still until `ResumeDrawing`.
    virtual void PauseDrawing() {}
    virtual void ResumeDrawing() {}
    /// Lets the bubbles leave, then calls `onGone` once. The GUI may be told to go again, or removed at once,
    /// before that.
    virtual void DeactivateUIWithCallback(std::function<void()> /*onGone*/) {}
    /// Takes everything off the screen. The GUI is dropped right after, though never while its own code is
    /// running.
    virtual void RemoveView() {}

    /// Where the GUI's own views are shown; null when it has none.
    virtual host::ModalPresenter* GetOfferGUIViewController() { return nullptr; }
    /// Where the pages that an offer opens are shown; null when they cannot be.
    virtual host::ModalPresenter* GetOfferGUIViewControllerForModalView() { return nullptr; }

    /// 0 bottom-right (also anything above 3), 1 bottom-left, 2 top-left, 3 top-right.
    virtual void SetCornerToDisplayFrom(int /*corner*/) {}
    virtual int GetFrameInterval() const { return 1; }
    virtual void SetFrameInterval(int /*frameInterval*/) {}
    virtual int GetUpdateMethod() const { return 0; }
    virtual void SetUpdateMethod(int /*updateMethod*/) {}

    /// A feed reply has come; the configuration is null when it had none.
    virtual void OfferDataUpdatedWithConfig(const std::shared_ptr<const OfferConfig>& /*config*/) {}
    virtual void OfferImageDataUpdated() {}
    virtual void OfferInterstitialDataUpdated() {}
};

/// Makes the GUI for one showing, with the configuration of the latest feed reply (null before one has come)
/// and the theme's name. It may answer null.
using OfferGUIFactory = std::function<std::unique_ptr<OfferGUIImplBase>(
    const std::shared_ptr<const OfferConfig>& config, const std::string& theme)>;

}  // namespace offers
