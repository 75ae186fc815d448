#pragma once

#include <cstdint>
#include <string>

#include "platform/wrappers/prelude.hpp"
#include "publisher/offers/session/offer_gui_impl_base.hpp"
#include "publisher/offers/session/offer_session_delegate.hpp"

namespace wrappers {

/// The game's way to the publisher's offers: one session from construction to `CloseSession`. There is only
/// one offers session in the process, so only one wrapper may be open at a time.
class WuxOffersWrapper final : public offers::OfferSessionDelegate {
public:
    /// How the sessions opened from now on make their GUI, for as long as the handle lives. Without one the
    /// offers are fetched but never shown.
    [[nodiscard]] static Subscription UseGUIFactory(offers::OfferGUIFactory guiFactory);

    /// Starts the session, which fetches the feed.
    WuxOffersWrapper(const std::string& theme, std::int32_t orientationMask);
    /// Closes the session if that has not been done.
    ~WuxOffersWrapper() override;

    void ShowInView(OverlayStack* view, int corner);
    void Hide();
    void CloseSession();

    // The game draws on beneath the pages that an offer opens, and needs no word of the bubbles.
    void PauseDrawing() override {}
    void RestartDrawing() override {}

private:
    bool open_ = true;
};

}  // namespace wrappers
