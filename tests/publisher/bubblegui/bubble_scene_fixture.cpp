/*
 * Drives the bubble GUI over a headless game. Offers go into the shared session, Show builds the
 * GUI, and Step advances the overlays and then the main thread's queue. Touch scales a view point
 * to back buffer pixels and hands it straight to the view; Tap and Drag combine it with steps, so
 * they need Show first. Bubbles, Bubble and Badges search the scene afresh at each call and cope
 * with a GUI that is gone.
 */
#include "bubble_scene_fixture.hpp"

#include "base/frame_disposal.hpp"
#include "base/main_thread.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "publisher/bubblegui/view/bubble_view.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"
#include "publisher/offers/session/offers_private_session.hpp"

namespace bubblegui::testing {

// Passes the release on after recording it, so the session hears of it too.
void RecordingOfferHandler::AddOfferToDisplayedList(const std::string& identifier) {
    released.push_back(identifier);
    offers::OffersPrivateSession::SharedInstance().AddOfferToDisplayedList(identifier);
}

BubbleSceneFixture::BubbleSceneFixture() {
    offers::OffersPrivateSession::SharedInstance();
}

BubbleSceneFixture::~BubbleSceneFixture() {
    // The GUI goes before the session, and before the random source and events it was given
    // pointers to, which outlive this body.
    Destroy();
    offers::OffersPrivateSession::ReleaseInstance();
    MainThread::Reset();
    FrameDisposal::Flush();
}

std::shared_ptr<offers::OfferData> BubbleSceneFixture::AddOffer(const std::string& identifier, int pictures) {
    auto offer = std::make_shared<offers::OfferData>();
    offer->identifier = identifier;
    offer->type = offers::OfferData::kTypeStore;
    offer->href = "http://store.localhost/" + identifier;
    for (int i = 0; i < pictures; ++i) {
        auto bundle = std::make_shared<offers::OfferImageBundleData>();
        bundle->image = std::make_shared<const Image>(8, 8, Color::White);
        offer->imageBundles.push_back(bundle);
    }
    offers::OffersPrivateSession::SharedInstance().OfferDownloaded(offer);
    // Set after the session has had the offer, so a handler set during that call is replaced.
    offer->SetEventHandler(&handler);
    return offer;
}

void BubbleSceneFixture::Show(std::shared_ptr<offers::OfferConfig> config) {
    OffersGUIEnvironment environment;
    environment.screenSize = {kScreen.x, kScreen.y};
    environment.random = &random;
    environment.activated = &gameActivated;
    environment.deactivated = &gameDeactivated;
    gui = OffersGUI::OfferGUIWithConfig(config, kTheme, environment);
    // Subscribed before drawing starts, so a layer raised at the start counts.
    layer_ = gui->BackgroundLayerActive.Subscribe([this](bool active) { raisedLayer += active ? 1 : -1; });
    gui->SetCornerToDisplayFrom(3);
    gui->StartDrawingOnView(platform.GetOverlays());
}

void BubbleSceneFixture::Destroy() {
    // Ends the counting first, so RemoveView no longer changes raisedLayer.
    layer_.Reset();
    if (gui) gui->RemoveView();
    gui.reset();
}

void BubbleSceneFixture::Step(int updates) {
    for (int i = 0; i < updates; ++i) {
        platform.GetOverlays().Update(GameTime{});
        MainThread::Pump();
    }
}

std::vector<std::shared_ptr<BubbleNode>> BubbleSceneFixture::Bubbles() const {
    std::vector<std::shared_ptr<BubbleNode>> bubbles;
    if (!gui) return bubbles;
    for (const auto& node : gui->GetOfferGUIViewControllerImpl().GetScene().GetNodes()) {
        if (auto bubble = std::dynamic_pointer_cast<BubbleNode>(node)) bubbles.push_back(bubble);
    }
    return bubbles;
}

std::shared_ptr<BubbleNode> BubbleSceneFixture::Bubble(const std::string& identifier) const {
    for (const auto& bubble : Bubbles()) {
        if (bubble->GetOffer() && bubble->GetOffer()->GetIdentifier() == identifier) return bubble;
    }
    return nullptr;
}

std::vector<std::shared_ptr<BadgeNode>> BubbleSceneFixture::Badges() const {
    std::vector<std::shared_ptr<BadgeNode>> badges;
    if (!gui) return badges;
    for (const auto& node : gui->GetOfferGUIViewControllerImpl().GetScene().GetNodes()) {
        if (auto badge = std::dynamic_pointer_cast<BadgeNode>(node)) badges.push_back(badge);
    }
    return badges;
}

bool BubbleSceneFixture::Touch(TouchLocationState state, Point2f viewPoint) {
    BubbleView* view = gui->GetOfferGUIViewControllerImpl().GetBubbleView();
    // A 160 pixel buffer over 1280 points gives 0.125, so view point (640, 360) is pixel (80, 45).
    const float perPoint = static_cast<float>(platform.GetGraphicsDevice().GetBackBufferWidth()) / kScreen.x;
    const Vector2 pixels(viewPoint.x * perPoint, viewPoint.y * perPoint);
    return view->OnTouch({1, state, pixels});
}

bool BubbleSceneFixture::Tap(Point2f viewPoint) {
    const bool taken = Touch(TouchLocationState::Pressed, viewPoint);
    // The press gets an update of its own before the finger lifts.
    Step();
    Touch(TouchLocationState::Released, viewPoint);
    return taken;
}

void BubbleSceneFixture::Drag(Point2f from, Point2f to, int steps) {
    Touch(TouchLocationState::Pressed, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // The last share is 1, so the final move and the release are both at the end point.
        const float share = static_cast<float>(i) / static_cast<float>(steps);
        Touch(TouchLocationState::Moved, from + (to - from) * share);
        Step();
    }
    Touch(TouchLocationState::Released, to);
}

}  // namespace bubblegui::testing
