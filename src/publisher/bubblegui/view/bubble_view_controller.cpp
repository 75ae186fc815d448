/*
 * Connects offers, the scene graph and the GL view. An offer waits in pendingOffers_ under its
 * display index until the scene calls the node factory registered in the constructor, which takes
 * it out again by the same index. Bubble events change the floating count, and that count switches
 * the background layer on and off. Update prepares the projection and steps the scene, and
 * DrawInRect then draws with what Update left behind.
 */
#include "publisher/bubblegui/view/bubble_view_controller.hpp"

#include <GLES2/gl2.h>

#include <nlohmann/json.hpp>

#include "publisher/bubblegui/gui_resources.hpp"
#include "publisher/bubblegui/nodes/badge_node.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/support/properties.hpp"
#include "publisher/bubblegui/view/bubble_view.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace bubblegui {
namespace {

// Update divides the real step by this, so a step of 1/60 second gives a factor of about 0.5 and
// one of 1/15 second gives about 2.
constexpr double kNominalTimestep = 0.0333333333;  // seconds: the step at which easings are written
constexpr float kDepth = 1024;                     // points of z either way

}  // namespace

// The context is built from scene_, so scene_ must stay declared before context_ in the class. The
// subscriptions and factories capture this, which ties the controller to its address.
BubbleViewController::BubbleViewController(const Json& dictionary, GuiResources& resources,
                                           BubbleEvents& events, UpdateDelays& delays, RandomSource& random,
                                           Vector2 screenSize)
    : OpenGLViewController(dictionary),
      events_(events),
      screenSize_(screenSize),
      context_(scene_, resources, events, delays, random, {screenSize.x, screenSize.y}) {
    ParseProperties(dictionary);
    // Closing and activating an offer both end its floating, so both lead to OfferRemoved.
    lifetime_ += events_.OfferReleased.Subscribe(
        [this](BubbleNode& /*node*/, ReleaseType releaseType) { OfferReleased(releaseType); });
    lifetime_ += events_.CloseOffer.Subscribe([this] { OfferRemoved(); });
    lifetime_ += events_.ActivateOffer.Subscribe([this] { OfferRemoved(); });

    scene_.RegisterNodeClass(BubbleNode::kClassName, [this](const Json& data) -> std::shared_ptr<SceneNode> {
        std::shared_ptr<offers::OfferData> offer;
        const auto found = pendingOffers_.find(ReadUnsigned(data, "index").value_or(0));
        if (found != pendingOffers_.end()) {
            // The node takes over the map's share of the offer, and the entry goes, so the map
            // holds only offers still waiting. A bubble whose index has no entry is made with a
            // null offer.
            offer = std::move(found->second);
            pendingOffers_.erase(found);
        }
        return std::make_shared<BubbleNode>(context_, data, std::move(offer));
    });
    scene_.RegisterNodeClass(BadgeNode::kClassName, [this](const Json& data) -> std::shared_ptr<SceneNode> {
        return std::make_shared<BadgeNode>(context_, data);
    });
}

BubbleViewController::~BubbleViewController() {
    lifetime_.Clear();  // first: the bubbles' exits raise notices while the scene goes
    Cleanup();
}

// A key that is absent keeps the current value. The view receives backgroundLayerEnabled_ when
// LoadView makes it, so this has to run earlier for the view to start with the new value.
void BubbleViewController::ParseProperties(const Json& properties) {
    if (const auto enabled = ReadBoolean(properties, "backgroundLayerEnabled"))
        backgroundLayerEnabled_ = *enabled;
    if (const auto enabled = ReadBoolean(properties, "enableGreyBackgroundAfterAutoRelease")) {
        enableGreyBackgroundAfterAutoRelease_ = *enabled;
    }
}

void BubbleViewController::LoadView(GraphicsDevice& device) {
    SetView(std::make_unique<BubbleView>(device, screenSize_, backgroundLayerEnabled_, scene_, events_));
    // This address comes from the current view, so it has to be set again whenever the view is
    // replaced.
    context_.GetResources().drawnArea = &GetView()->GetDrawnArea();
    updateProjectionMatrix_ = true;
}

void BubbleViewController::OnSetupView() {
    updateProjectionMatrix_ = true;
    // Texts are drawn at the screen's own pixels, so the badge stays sharp on large windows.
    if (OpenGLView* view = GetView())
        context_.GetResources().textures.SetPixelsPerPoint(view->GetPixelsPerPoint());
}

BubbleView* BubbleViewController::GetBubbleView() const {
    return static_cast<BubbleView*>(GetView());
}

void BubbleViewController::UpdateBubbleViewForOffer(const std::shared_ptr<offers::OfferData>& offer,
                                                    Json dictionary) {
    const unsigned index = offerDisplayIndex_;
    dictionary["index"] = index;
    dictionary["offerData"] = offer ? offer->GetIdentifier() : std::string();
    // Stored before the node is requested, so the factory finds the offer whenever the scene calls
    // it.
    pendingOffers_[index] = offer;
    scene_.CreateNodeOfClass(BubbleNode::kClassName, false, std::move(dictionary));
    if (offer) offer->OfferWasDisplayedWithData({index, std::nullopt});
    ++offerDisplayIndex_;
}

// Adds up the stages a node passes through, so a bubble counts from the moment it is queued and
// not only once it can be seen.
int BubbleViewController::NumberOfBubblesActive() const {
    return scene_.NumberOfNodesInSceneOfType<BubbleNode>() +
           scene_.NumberOfNodesToBeCreatedOfType<BubbleNode>() +
           scene_.NumberOfNodesToBeAddedToSceneOfType<BubbleNode>();
}

void BubbleViewController::UpdateBadge(Json dictionary) {
    scene_.CreateNodeOfClass(BadgeNode::kClassName, true, std::move(dictionary));
}

void BubbleViewController::RemoveBadgeNotification() {
    if (scene_.NumberOfNodesInSceneOfType<BadgeNode>() > 0) {
        // The badge is not taken out here: it gets a message and handles its own shutdown.
        scene_.SendMessageToNodesOfType<BadgeNode>(Json{{"identifier", "shutdown"}});
    }
}

void BubbleViewController::Cleanup() {
    // The touch goes first, so the tracker and nodeHit_ have let go of their bubble before the
    // scene shuts its nodes down.
    if (BubbleView* view = GetBubbleView()) view->CancelTouches();
    scene_.Shutdown();
    // Offers whose bubbles were never made are released here, as no factory call will fetch them
    // any more.
    pendingOffers_.clear();
    if (OpenGLView* view = GetView()) view->Cleanup();
}

void BubbleViewController::OnGameUpdate() {
    // The finger's motion is delivered before the subscribers of GameUpdated and the base class
    // run, so they see it in the same game update.
    if (BubbleView* view = GetBubbleView()) view->StepTouches();
    GameUpdated.Raise();
    OpenGLViewController::OnGameUpdate();
}

void BubbleViewController::Update() {
    const double timestep = GetTimeSinceLastUpdate();
    const double factor = timestep / kNominalTimestep;
    // Kept in a member because DrawInRect has to tell the scene whether the matrix is new.
    projectionMatrixChanged_ = DoUpdateProjectionMatrix();
    scene_.UpdateWithTimestep(timestep, factor);
    if (OpenGLView* view = GetView()) view->UpdateWithTimestep(timestep, factor);
}

bool BubbleViewController::DoUpdateProjectionMatrix() {
    if (!updateProjectionMatrix_) return false;
    const Point2f size = GetView() ? GetView()->GetBounds().size : Point2f{};
    // One unit is one point, with x and y starting at 0. A view without a size gets the default
    // matrix, since an orthographic projection divides by width and height.
    projectionMatrix_ =
        size.x > 0 && size.y > 0 ? Matrix4::Orthographic(0, size.x, 0, size.y, -kDepth, kDepth) : Matrix4{};
    updateProjectionMatrix_ = false;
    return true;
}

void BubbleViewController::DrawInRect(OpenGLView& view, const RectF& /*bounds*/) {
    glFlush();
    view.SetClearColour();
    glClear(GL_COLOR_BUFFER_BIT);
    scene_.DrawWithProjection(projectionMatrix_.Data(), projectionMatrixChanged_);
    glFlush();
}

// The layer can be active without being enabled: it is then raised without grey, and BubbleView
// does not take touches beside the bubbles. Example with the grey option on and the layer
// disabled: a first release that is no corner tap makes the count 1 and the layer active but
// clear. A corner tap then makes the count 2, enables the layer and turns it grey, without raising
// BackgroundLayerActive again.
void BubbleViewController::OfferReleased(ReleaseType releaseType) {
    const bool turnOn = enableGreyBackgroundAfterAutoRelease_ && !backgroundLayerEnabled_ &&
                        releaseType == ReleaseType::CornerTap;
    // Counted even without a view, so that later removals still match their releases.
    ++numberOfOffersFloating_;
    OpenGLView* view = GetView();
    if (!view) return;
    if (view->IsBackgroundLayerActive()) {
        if (turnOn) {
            backgroundLayerEnabled_ = true;
            view->SetBackgroundLayerEnabled(true);
            view->SetTargetBackgroundColour(kGrey);
        }
        return;
    }
    if (turnOn) {
        backgroundLayerEnabled_ = true;
        view->SetBackgroundLayerEnabled(true);
    }
    if (backgroundLayerEnabled_) view->SetTargetBackgroundColour(kGrey);
    view->SetBackgroundLayerActive(true);
    BackgroundLayerActive.Raise(true);
}

void BubbleViewController::OfferRemoved() {
    // The count is unsigned, so a removal without a counted release would wrap it to a huge
    // number.
    if (numberOfOffersFloating_ == 0) return;  // never below zero
    // With two bubbles floating, the first removal leaves 1 and stops here; the second reaches 0
    // and lowers the layer.
    if (--numberOfOffersFloating_ != 0) return;
    OpenGLView* view = GetView();
    if (!view || !view->IsBackgroundLayerActive()) return;
    if (backgroundLayerEnabled_) view->SetTargetBackgroundColour(kClear);
    view->SetBackgroundLayerActive(false);
    BackgroundLayerActive.Raise(false);
}

}  // namespace bubblegui
