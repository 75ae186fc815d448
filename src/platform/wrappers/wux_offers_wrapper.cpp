/*
 * Runs the process-wide offers session on behalf of one wrapper, which is also the session's
 * delegate. The constructor opens the session with whatever GUI factory is set at that moment, so
 * `UseGUIFactory` has to come first. Showing and hiding pass through only until the session is
 * closed.
 */
#include "platform/wrappers/wux_offers_wrapper.hpp"

#include <utility>

#include "publisher/offers/session/offer_session.hpp"

namespace wrappers {
namespace {

offers::OfferGUIFactory& GetGUIFactory() {
    static offers::OfferGUIFactory factory;
    return factory;
}

}  // namespace

Subscription WuxOffersWrapper::UseGUIFactory(offers::OfferGUIFactory guiFactory) {
    GetGUIFactory() = std::move(guiFactory);
    return Subscription::OnReset([] { GetGUIFactory() = {}; });
}

WuxOffersWrapper::WuxOffersWrapper(const std::string& theme, std::int32_t orientationMask) {
    offers::OfferSession::InitSessionWithDelegate(this, theme, orientationMask, GetGUIFactory());
}

WuxOffersWrapper::~WuxOffersWrapper() {
    CloseSession();
}

void WuxOffersWrapper::ShowInView(OverlayStack* view, int corner) {
    if (open_) offers::OfferSession::ActivateUIInView(view, corner);
}

void WuxOffersWrapper::Hide() {
    if (open_) offers::OfferSession::DeactivateUI();
}

void WuxOffersWrapper::CloseSession() {
    // Clears the flag as it tests it, so the destructor does nothing after an explicit close.
    if (!std::exchange(open_, false)) return;
    offers::OfferSession::CloseSession();
}

}  // namespace wrappers
