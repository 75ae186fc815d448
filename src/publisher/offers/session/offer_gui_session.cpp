/*
 * Passes a GUI's questions on to the shared session and answers with false, zero or null when
 * there is none. The calls only read: the GUI brings its own list of released identifiers, and the
 * session compares it with its offers.
 */
#include "publisher/offers/session/offer_gui_session.hpp"

#include "publisher/offers/session/offers_private_session.hpp"

namespace offers {
namespace {

// The existence test must come first, because SharedInstance creates a session when it finds none.
// Without it, a GUI asking late, after the session was released, would bring an empty one into
// being.
const OffersPrivateSession* FindSession() {
    return OffersPrivateSession::HasSharedInstance() ? &OffersPrivateSession::SharedInstance() : nullptr;
}

}  // namespace

bool OfferGUISession::OfferDataAvailable() {
    const auto* session = FindSession();
    return session && session->OfferDataAvailable();
}

std::size_t OfferGUISession::RemainingNewOffersToDisplay() {
    const auto* session = FindSession();
    return session ? session->RemainingNewOffersToDisplay() : 0;
}

bool OfferGUISession::HasOfferBeenDisplayed(const std::string& identifier) {
    const auto* session = FindSession();
    return session && session->HasOfferBeenDisplayed(identifier);
}

std::shared_ptr<OfferData> OfferGUISession::NextOfferDataFromListUsingFilter(
    const std::vector<std::string>& released) {
    const auto* session = FindSession();
    return session ? session->NextOfferDataFromListUsingFilter(released) : nullptr;
}

bool OfferGUISession::AreOffersWithCountAvailableAndReadyInOrderAfter(
    std::size_t count, const std::vector<std::string>& released) {
    const auto* session = FindSession();
    return session && session->AreOffersWithCountAvailableAndReadyInOrderAfter(count, released);
}

std::shared_ptr<const OfferConfig> OfferGUISession::GetOfferConfig() {
    const auto* session = FindSession();
    return session ? session->GetOfferConfig() : nullptr;
}

}  // namespace offers
