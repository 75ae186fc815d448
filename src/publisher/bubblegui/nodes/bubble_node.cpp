/*
 * Builds a bubble from its JSON data and an optional offer, then runs it until it leaves the
 * scene. The constructor loads the sprites, places the bubble outside a corner, and sets up the
 * states, behaviours and event handlers, in an order where later steps read what earlier ones
 * stored. Each update refreshes the icon if new pictures came, runs the behaviours, then the
 * current state, and finally rebuilds the matrices that drawing uses. Events shared by all bubbles
 * end in removal from the scene, at once or, for an activation, after a delay.
 */
#include "publisher/bubblegui/nodes/bubble_node.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "publisher/bubblegui/behaviours/bubble_node_behaviour_bubble_rotation.hpp"
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_switching.hpp"
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_transitions.hpp"
#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/bubblegui/sprite/sprite_array.hpp"
#include "publisher/bubblegui/states/bubble_node_exit_states.hpp"
#include "publisher/bubblegui/states/bubble_node_state_corner.hpp"
#include "publisher/bubblegui/states/bubble_node_state_floating.hpp"
#include "publisher/bubblegui/states/bubble_node_state_intro_delay.hpp"
#include "publisher/bubblegui/states/bubble_node_state_release.hpp"
#include "publisher/bubblegui/states/bubble_node_state_transition_to_corner.hpp"
#include "publisher/bubblegui/support/model_matrices.hpp"
#include "publisher/bubblegui/support/point_math.hpp"
#include "publisher/bubblegui/support/properties.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace bubblegui {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kDefaultSize = 128;                 // points across, before scaling
// This is 45 degrees, used only when the data has no "releaseAngle", which is itself given in
// degrees.
constexpr float kDefaultReleaseAngle = 0.7853982f;  // radians
constexpr float kDefaultIconScale = 0.65f;
constexpr float kMinimumIconScale = 0.5f;
constexpr double kIconTransitionTime = 2.0;  // seconds a picture shows before it changes
constexpr unsigned kAnimationRate = 30;      // pictures a second

std::unique_ptr<SpriteRenderer> MakeThemeSprite(GuiResources& resources, const char* id,
                                                const std::optional<std::string>& file) {
    // A property that is absent leaves its sprite null, and the code that uses the sprites tests
    // for that.
    if (!file) return nullptr;
    return Sprite::FromImageFile(resources, TextureKey{TextureKind::ThemeImage, id, 0}, *file);
}

}  // namespace

// The start lies a whole diameter beyond both edges, so the bubble is fully out of sight, and the
// signs of the direction point it inwards. For corner 3 on a 320 by 480 screen with diameter 75
// and 45 degrees, it starts at (395, 555) and heads along (-0.707, -0.707). The resting place is
// `cornerOffset` away from both edges.
BubbleNode::Placement BubbleNode::PlaceForCorner(unsigned corner, Point2f screen, float diameter, float angle,
                                                 float cornerOffset) {
    const float d = diameter;
    const float s = cornerOffset;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    switch (corner) {
        case 1: return {{-d, -d}, {cosine, sine}, {s, s}};
        case 2: return {{-d, screen.y + d}, {cosine, -sine}, {s, screen.y - s}};
        case 3: return {{screen.x + d, screen.y + d}, {-cosine, -sine}, {screen.x - s, screen.y - s}};
        default:  // 0, and anything above 3
            return {{screen.x + d, -d}, {-cosine, sine}, {screen.x - s, s}};
    }
}

BubbleNode::BubbleNode(BubbleContext& context, const Json& data, std::shared_ptr<offers::OfferData> offer)
    : context_(context), offer_(std::move(offer)) {
    index_ = ReadUnsigned(data, "index").value_or(0);
    targetSpeed_ = static_cast<float>(ReadNumber(data, "speed").value_or(targetSpeed_));
    // Must come before `CreateIconSprite`, which chooses the kind of sprite by the number of
    // pictures held here.
    if (offer_) imageData_ = offer_->GetOfferImages();

    GuiResources& resources = context_.GetResources();
    bubbleSprite_ = MakeThemeSprite(resources, "glkbubble", ReadString(data, "image"));
    bubbleSpriteBackground_ =
        MakeThemeSprite(resources, "glkbubblebackground", ReadString(data, "background"));
    if (ReadBoolean(data, "reflectionsEnabled").value_or(false)) {
        bubbleSpriteReflection_ =
            MakeThemeSprite(resources, "glkbubblereflection", ReadString(data, "reflection"));
    }
    CreateIconSprite();

    const double size =
        ReadNumber(data, "size").value_or(kDefaultSize) * ReadNumber(data, "sizeScaleFactor").value_or(1.0);
    // A size of 128 with a scale factor of 0.5 gives 64, which is raised to 75. The radius read
    // further down depends on this call.
    SetDiameter(std::max(static_cast<float>(size), kMinimumDiameter));
    corner_ = ReadUnsigned(data, "corner").value_or(0);
    if (corner_ > 3) corner_ = 0;
    const auto angleDegrees = ReadNumber(data, "releaseAngle");
    const float angle =
        angleDegrees ? static_cast<float>(*angleDegrees) * kDegreesToRadians : kDefaultReleaseAngle;
    iconScaleFactor_ = std::max(static_cast<float>(ReadNumber(data, "iconScale").value_or(kDefaultIconScale)),
                                kMinimumIconScale);
    const float radius = GetRadius();
    iconScale_ = {radius * iconScaleFactor_, radius * iconScaleFactor_};
    // The distance from the corner follows the icon, not the rim: with a radius of 50 and the
    // default icon scale it is 32.5 points, so part of the rim rests outside the screen.
    const float cornerOffset =
        static_cast<float>(ReadNumber(data, "cornerOffsetScaleFactor").value_or(1.0)) * iconScale_.x;
    const Placement placement =
        PlaceForCorner(corner_, context_.GetScreenSize(), GetDiameter(), angle, cornerOffset);
    SetPosition(placement.start);
    SetDirection(placement.direction);
    SetSpeed(targetSpeed_);
    SetRotation({});
    SetScale({radius, radius});
    SetCollisionEnabled(true);
    SetAllowCollisionChanges(false);
    UpdateMatrices();

    // Comes after `SetScale`, since the floating state is given the current scale as its original
    // one.
    BuildStateMachine(data, placement.cornerTarget);
    BuildBehaviours(data);
    Subscribe();
}

BubbleNode::~BubbleNode() = default;

// Registers the states under the names used to switch between them, so a renamed state must be
// changed wherever it is named. With "tapToRelease" the intro leads to "transtocorner" and the
// fly-in is marked as a corner tap; otherwise the intro leads straight to "releasewithvelocity"
// and the two corner states do not exist.
void BubbleNode::BuildStateMachine(const Json& data, Point2f cornerTarget) {
    ReleaseType releaseType = ReleaseType::Auto;
    std::string introNext = "releasewithvelocity";
    if (ReadBoolean(data, "tapToRelease").value_or(false)) {
        auto glide = std::make_unique<BubbleNodeStateTransitionToCorner>(*this);
        glide->SetTargetPos(cornerTarget);
        if (offer_) glide->SetOfferId(offer_->GetIdentifier());
        glide->SetInvertedYAxis(true);
        glide->ParseProperties(data);
        stateMachine_.AddState(std::move(glide), "transtocorner");
        auto corner = std::make_unique<BubbleNodeStateCorner>(*this);
        corner->SetInvertedYAxis(true);
        corner->ParseProperties(data);
        stateMachine_.AddState(std::move(corner), "corner");
        releaseType = ReleaseType::CornerTap;
        introNext = "transtocorner";
    }
    auto intro = std::make_unique<BubbleNodeStateIntroDelay>(*this);
    intro->ParseProperties(data);
    intro->SetNextState(introNext);
    stateMachine_.AddState(std::move(intro), "introdelay");
    stateMachine_.AddState(std::make_unique<BubbleNodeStateRelease>(*this), "release");
    auto flyIn = std::make_unique<BubbleNodeStateReleaseWithVelocity>(*this, releaseType);
    flyIn->ParseProperties(data);
    stateMachine_.AddState(std::move(flyIn), "releasewithvelocity");
    auto floating = std::make_unique<BubbleNodeStateFloating>(*this);
    floating->SetOriginalScale(GetScale());
    floating->SetInvertedYAxis(true);
    // The state gets pointers to this node's own fields, so it shares their current values. Both
    // fields are declared before `stateMachine_` and therefore outlive it during destruction.
    floating->SetIconOffset(&iconOffset_);
    floating->SetTargetSpeed(&targetSpeed_);
    floating->ParseProperties(data);
    stateMachine_.AddState(std::move(floating), "floating");
    auto pop = std::make_unique<BubbleNodeStatePop>(*this);
    pop->ParseProperties(data);
    stateMachine_.AddState(std::move(pop), "pop");
    stateMachine_.AddState(std::make_unique<BubbleNodeStateSwipeOffRight>(*this), "swipeoffright");
    stateMachine_.AddState(std::make_unique<BubbleNodeStateFadeOff>(*this), "fadeoff");
    stateMachine_.AddState(std::make_unique<BubbleNodeStateClose>(*this), "close");
    // Comes last, when every state that the intro could lead to has been registered.
    stateMachine_.SetState("introdelay");
}

void BubbleNode::BuildBehaviours(const Json& data) {
    const float rate = static_cast<float>(ReadNumber(data, "rotationRateZ").value_or(0)) * kDegreesToRadians;
    // The rotation is added even at a rate of 0, so it is always the first behaviour, and an icon
    // behaviour, if there is one, follows it.
    behaviours_.push_back(std::make_unique<BubbleNodeBehaviourBubbleRotation>(rate));
    // Without an offer the first branch below is taken, which is why the "animation" branch can
    // use `offer_` without a test. A transition name that matches no branch adds no icon
    // behaviour.
    const std::string transition = offer_ ? offer_->transitionType : offers::OfferData::kNoTransition;
    if (transition.empty() || transition == offers::OfferData::kNoTransition) {
        behaviours_.push_back(std::make_unique<BubbleNodeBehaviourIconTransitionSwitch>(kIconTransitionTime));
    } else if (transition == "fade") {
        behaviours_.push_back(
            std::make_unique<BubbleNodeBehaviourIconTransitionFade>(kIconTransitionTime, *this, 0));
    } else if (transition == "fade-overlay") {
        behaviours_.push_back(
            std::make_unique<BubbleNodeBehaviourIconTransitionFade>(kIconTransitionTime, *this, 1));
    } else if (transition == "animation") {
        // An offer without picture times passes an empty list.
        behaviours_.push_back(std::make_unique<BubbleNodeBehaviourIconAnimation>(
            kAnimationRate, offer_->offerImageTimes.value_or(std::vector<double>{})));
    } else if (transition == "flip") {
        behaviours_.push_back(
            std::make_unique<BubbleNodeBehaviourIconTransitionFlip>(kIconTransitionTime, *this));
    } else if (transition == "scale") {
        behaviours_.push_back(
            std::make_unique<BubbleNodeBehaviourIconTransitionScale>(kIconTransitionTime, *this));
    }
}

// The events reach every bubble of the context, so each handler first compares the node with its
// own. The handlers capture a raw `this` and must not outlive the node; `lifetime_` holds them and
// `Shutdown` clears it.
void BubbleNode::Subscribe() {
    BubbleEvents& events = context_.GetEvents();
    lifetime_ += events.ActivateOffer.Subscribe([this](BubbleNode& node) {
        if (&node != this) return;
        // The delayed call is kept in `lifetime_` with the subscriptions. Until it runs, the node
        // stays in the scene without sprites and keeps updating.
        lifetime_ += context_.GetDelays().PostAfter(kActivationDelay, [this] { DeferredActivation(); });
        ShutdownSprites();
        canRecreateIcon_ = false;  // the popped bubble shows only its splash until it goes
    });
    lifetime_ += events.CloseOffer.Subscribe([this](BubbleNode& node) {
        if (&node != this) return;
        // The offer is told before the removal here, while an activation removes the bubble first.
        if (offer_) offer_->OfferWasClosedWithData({index_, iconIndex_});
        RemoveFromScene();
    });
    lifetime_ += events.RemoveNode.Subscribe([this](BubbleNode& node) {
        if (&node == this) RemoveFromScene();
    });
    lifetime_ += events.OfferReleased.Subscribe([this](BubbleNode& node, ReleaseType /*type*/) {
        if (&node == this && offer_) offer_->OfferWasReleasedWithData({index_, iconIndex_});
    });
    if (offer_) {
        lifetime_ += offer_->ImagesUpdated.Subscribe(
            [this](const offers::OfferImagesUpdate& update) { OfferImagesUpdated(update); });
    }
}

void BubbleNode::DeferredActivation() {
    // First: opening the offer may end the whole GUI.
    RemoveFromScene();
    // The local copy keeps the offer alive for the whole call, whatever that call does to this
    // node.
    if (const auto offer = offer_) offer->ActivateOfferWithData({index_, iconIndex_});
}

// Takes a picture only if it is meant for this offer and carries both a limit and an image. With a
// limit of 3 and 3 pictures held, a fourth is dropped. The sprite is not touched here: the flag
// makes the next update rebuild it, so several pictures arriving between two updates cost one
// rebuild.
void BubbleNode::OfferImagesUpdated(const offers::OfferImagesUpdate& update) {
    if (!offer_ || update.identifier != offer_->GetIdentifier() || !update.imageLimit || !update.image)
        return;
    if (imageData_.size() >= *update.imageLimit) return;
    imageData_.push_back(update.image);
    recreateIconSprite_ = true;
}

// One picture gives a plain sprite, two or more an array. With no picture or no offer the icon
// stays null, and `DoRecreateIconSprite` can still make it when a first picture arrives.
void BubbleNode::CreateIconSprite() {
    if (imageData_.empty() || !offer_) return;
    const TextureKey key{TextureKind::OfferImage, offer_->GetIdentifier(), 0};
    if (imageData_.size() < 2) {
        iconSprite_ = Sprite::FromImage(context_.GetResources(), key, *imageData_.front());
    } else {
        iconSprite_ = SpriteArray::Create(context_.GetResources(), key, imageData_);
    }
    if (iconSprite_) iconSprite_->SetAlphaMultiplier(GetAlphaMultiplier());
}

void BubbleNode::DoRecreateIconSprite() {
    // An existing array takes the new list in place. A plain or missing icon is made anew, which
    // is how a second picture turns a plain sprite into an array.
    if (auto* array = dynamic_cast<SpriteArray*>(iconSprite_.get())) {
        array->UpdateWithImages(imageData_);
        return;
    }
    // The old sprite is let go before `CreateIconSprite` asks for a new one under the same texture
    // key.
    if (iconSprite_) iconSprite_->Shutdown();
    iconSprite_.reset();
    CreateIconSprite();
}

// Stores a unit vector so that direction times speed moves at exactly that speed: (3, 4) becomes
// (0.6, 0.8), and at speed 30 the velocity is (18, 24). A zero vector has no direction to
// normalise.
void BubbleNode::SetDirection(Point2f direction) {
    if (direction == Point2f{}) return;
    PlainSceneNode::SetDirection(Normalized(direction));
}

void BubbleNode::SetAlphaMultiplier(float alpha) {
    PlainSceneNode::SetAlphaMultiplier(alpha);
    for (SpriteRenderer* sprite : {iconSprite_.get(), bubbleSprite_.get(), bubbleSpriteReflection_.get(),
                                   bubbleSpriteBackground_.get()}) {
        if (sprite) sprite->SetAlphaMultiplier(alpha);
    }
}

bool BubbleNode::HitTestPoint(Point2f viewPoint) const {
    const Point2f position = GetPosition();
    const float dx = position.x - viewPoint.x;
    // Scene y runs upwards and view y downwards, so one must be flipped: on a screen 480 high, a
    // bubble at y 100 is touched at view y 380.
    const float dy = (context_.GetScreenSize().y - position.y) - viewPoint.y;
    const float radius = GetRadius();
    return dx * dx + dy * dy <= radius * radius;
}

// Unlike the touch test, this one takes a centre in scene coordinates and flips nothing. Circles
// with radii 40 and 50 hit up to a distance of 90, touching included; comparing squares avoids a
// square root.
bool BubbleNode::HitTestPoint(Point2f centre, float radius) const {
    const Point2f offset = GetPosition() - centre;
    const float reach = GetRadius() + radius;
    return Dot(offset, offset) <= reach * reach;
}

void BubbleNode::UpdateWithTimestep(double timestep, double nominalTimestepFactor) {
    // After a pop `canRecreateIcon_` is false, so a late picture leaves the flag set but brings no
    // icon back.
    if (recreateIconSprite_ && canRecreateIcon_) {
        DoRecreateIconSprite();
        recreateIconSprite_ = false;
    }
    // Behaviours run before the state, and the matrices come last so that the next draw shows what
    // both changed in this update.
    for (const auto& behaviour : behaviours_) behaviour->Update(timestep, nominalTimestepFactor, this);
    stateMachine_.UpdateStateWithTimestep(timestep, nominalTimestepFactor);
    UpdateMatrices();
}

// The rim and backdrop turn with the bubble, while the reflection is only placed and scaled, so
// its highlight stays upright. The icon ignores that turn as well: it has its own offset and
// scale, and turns about the y axis. The angle about z is kept in the x component of the rotation.
void BubbleNode::UpdateMatrices() {
    const Matrix4 placed = Translation(GetPosition()) * Scaling(GetScale());
    if (bubbleSpriteReflection_) bubbleSpriteReflection_->SetMatrix(placed);
    const Matrix4 turned = placed * RotationZ(GetRotation().x);
    if (bubbleSprite_) bubbleSprite_->SetMatrix(turned);
    if (bubbleSpriteBackground_) bubbleSpriteBackground_->SetMatrix(turned);
    if (iconSprite_) {
        iconSprite_->SetMatrix(Translation(GetPosition() + iconOffset_) * Scaling(iconScale_) *
                               RotationY(iconRotation_.y));
    }
}

void BubbleNode::DrawWithProjection(const float* projection, bool projectionMatrixChanged) {
    // The rim and gloss only brighten what lies beneath; the icon is blended over it by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    // This blend gives source + destination * (1 - source): 0.5 over 0.5 makes 0.75, and black
    // changes nothing. The order of drawing is backdrop, icon, rim, reflection, so the rim and
    // reflection also brighten the icon.
    if (bubbleSpriteBackground_)
        bubbleSpriteBackground_->DrawWithProjection(projection, projectionMatrixChanged);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (iconSprite_) iconSprite_->DrawWithProjection(projection, projectionMatrixChanged);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    if (bubbleSprite_) bubbleSprite_->DrawWithProjection(projection, projectionMatrixChanged);
    if (bubbleSpriteReflection_)
        bubbleSpriteReflection_->DrawWithProjection(projection, projectionMatrixChanged);
}

void BubbleNode::RemoveFromScene() {
    context_.GetScene().RemoveNode(static_cast<const SceneNode*>(this));
}

void BubbleNode::Shutdown() {
    // The state machine is shut down first, while the sprites its states may reach through this
    // node still exist.
    stateMachine_.Shutdown();
    ShutdownSprites();
    lifetime_.Clear();  // a bubble that has left the scene answers nothing more
}

// Runs at the pop and again when the node is shut down; the second time the pointers are null and
// nothing happens. The loop goes over the addresses of the owning pointers because it has to reset
// them too.
void BubbleNode::ShutdownSprites() {
    for (auto* sprite : {&bubbleSpriteBackground_, &bubbleSprite_, &bubbleSpriteReflection_, &iconSprite_}) {
        if (*sprite) (*sprite)->Shutdown();
        sprite->reset();
    }
}

}  // namespace bubblegui
