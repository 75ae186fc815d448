/*
 * Forwards the game's calls to the shared private session, logging most of them on the way. The
 * session object is created by whichever call first needs it, even a mere question, and
 * CloseSession gives it up again. An object that exists is therefore not yet an active session;
 * InitSessionWithDelegate starts one.
 */
#include "publisher/offers/session/offer_session.hpp"

#include "base/log.hpp"
#include "publisher/offers/session/offers_private_session.hpp"

namespace offers {
namespace {

constexpr const char* kTag = "OffersAPI";

}  // namespace

void OfferSession::InitSessionWithDelegate(OfferSessionDelegate* delegate, const std::string& theme,
                                           std::int32_t orientationMask, OfferGUIFactory guiFactory) {
    LogInfo("[{}] initWithDelegate [del {}][theme {}][mask {}]", kTag, delegate ? "set" : "none", theme,
            orientationMask);
    OffersPrivateSession::SharedInstance().InitSession(delegate, theme, orientationMask,
                                                       std::move(guiFactory));
}

void OfferSession::CloseSession() {
    LogInfo("[{}] closeSession", kTag);
    // Closing comes before releasing, so requests, pages and telemetry are wound up now and not
    // when the deferred object is destroyed.
    OffersPrivateSession::SharedInstance().CloseSession();
    OffersPrivateSession::ReleaseInstance();
}

bool OfferSession::IsSessionActive() {
    LogInfo("[{}] isSessionActive", kTag);
    return OffersPrivateSession::SharedInstance().IsSessionActive();
}

void OfferSession::ActivateUIInView(framework::OverlayStack* view) {
    LogInfo("[{}] activateUIInView", kTag);
    OffersPrivateSession::SharedInstance().ActivateUIInView(view, 0);
}

void OfferSession::ActivateUIInView(framework::OverlayStack* view, int corner) {
    LogInfo("[{}] activateUIInView:fromCorner: [{}]", kTag, corner);
    OffersPrivateSession::SharedInstance().ActivateUIInView(view, corner);
}

void OfferSession::DeactivateUI() {
    LogInfo("[{}] deactivateUI", kTag);
    OffersPrivateSession::SharedInstance().DeactivateUI(false);
}

bool OfferSession::IsUIActive() {
    // Also true while a first showing is still waiting for its time, before any bubble can be
    // seen.
    return OffersPrivateSession::SharedInstance().IsUIActive();
}

void OfferSession::SetFrameInterval(int frameInterval) {
    LogInfo("[{}] setFrameInterval - [{}]", kTag, frameInterval);
    OffersPrivateSession::SharedInstance().SetFrameInterval(frameInterval);
}

void OfferSession::SetUpdateMethod(int updateMethod) {
    LogInfo("[{}] setUpdateMethod - [{}]", kTag, updateMethod);
    // Another value, such as 2, is logged but dropped, and the earlier method stays in force.
    if (updateMethod == 0 || updateMethod == 1)
        OffersPrivateSession::SharedInstance().SetUpdateMethod(updateMethod);
}

}  // namespace offers
