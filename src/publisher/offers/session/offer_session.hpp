#pragma once

#include <cstdint>
#include <string>

#include "publisher/offers/session/offer_gui_impl_base.hpp"
#include "publisher/offers/session/offer_session_delegate.hpp"

namespace offers {

/// The game's way into the offers: start a session, show the bubbles over the game, hide them, close.
/// Main thread only. Every call is safe in any order; those that need a session do nothing without one.
struct OfferSession {
    /// Fetches the feed. The delegate must outlive the session or close it first. The GUI is made with
    /// `guiFactory` at each showing; without one, offers are fetched but never shown.
    static void InitSessionWithDelegate(OfferSessionDelegate* delegate, const std::string& theme,
                                        std::int32_t orientationMask, OfferGUIFactory guiFactory = {});
    static void CloseSession();
    static bool IsSessionActive();

    /// From the bottom-right corner.
    static void ActivateUIInView(framework::OverlayStack* view);
    /// The very first showing on this computer waits for the time the feed names.
    static void ActivateUIInView(framework::OverlayStack* view, int corner);
    /// Lets the bubbles leave.
    static void DeactivateUI();
    static bool IsUIActive();
    static void SetFrameInterval(int frameInterval);
    /// Only 0 and 1 are taken.
    static void SetUpdateMethod(int updateMethod);
};

}  // namespace offers
