/*
 * Moves a free bubble each update and turns touches, collisions and notices into motion, wobble or
 * a change of state. Update first does the drift (edges, neighbours, random turn, speed), which a
 * held bubble skips, then the scale wobble and the icon spring, which run even while it is held.
 * Collisions and gestures start effects by setting timers that later updates count down. The next
 * state's name waits in nextState_ until Update returns it. Enter resets the timers and subscribes
 * to the notices; Exit drops the subscriptions.
 */
#include "publisher/bubblegui/states/bubble_node_state_floating.hpp"

#include <algorithm>
#include <cmath>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/bubblegui/support/point_math.hpp"
#include "publisher/bubblegui/support/properties.hpp"
#include "publisher/bubblegui/support/theme_sounds.hpp"

namespace bubblegui {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Exactly the limit that CalculateFinalDirectionAfterAngleChange tests with "> 0.6", so an edge
// hit counts as a weak wobble and a bubble hit, at 1.0, as a strong one.
constexpr float kEdgeWobbleScale = 0.6f;
constexpr float kEdgeWobbleDuration = 0.5f;   // seconds
constexpr float kNodeWobbleDuration = 0.75f;  // seconds
constexpr float kIconSpringDuration = 1.5f;   // seconds
constexpr float kIconSpringSize = 3;          // points
constexpr float kCollisionTurnShare = 0.5f;
// Slower than in the corner: from 0.05 it takes 31 updates to pass 0.9, from 0.5 only 7.
constexpr float kDriftLerpGrowth = 1.1f;

}  // namespace

BubbleNodeStateFloating::~BubbleNodeStateFloating() = default;

void BubbleNodeStateFloating::ParseProperties(const Json& properties) {
    const auto read = [&](const char* key, float& field) {
        if (const auto value = ReadNumber(properties, key)) field = static_cast<float>(*value);
    };
    if (const auto method = ReadInteger(properties, "floatingPopMethod")) popMethod_ = *method;
    read("floatingWobbleXFrequency", oscillationDataX_.frequency);
    read("floatingWobbleXAmplitude", oscillationDataX_.amplitude);
    read("floatingWobbleYFrequency", oscillationDataY_.frequency);
    read("floatingWobbleYAmplitude", oscillationDataY_.amplitude);
    read("collisionToNodeFrequency", oscillationCollisionData_.frequency);
    read("collisionToNodeAmplitude", oscillationCollisionData_.amplitude);
    if (const auto enabled = ReadBoolean(properties, "floatingAngleChangeEnabled"))
        angleChangeEnabled_ = *enabled;
    // Replaces only the turn used without a wobble; the weak and strong values keep their
    // defaults.
    read("floatingAngleChange", angleChangeInitialData_[0]);
    // If this stays 0, the turn is drawn afresh in every update that reaches the angle step.
    read("floatingAngleChangeTime", recalculateAngleChangeInitialDuration_);
    read("floatingSpeedDampen", speedDampen_);
}

void BubbleNodeStateFloating::Enter() {
    held_ = false;
    moved_ = false;
    nextState_.clear();
    counter_ = 0;
    lerp_ = 0.05f;
    oscillationCollisionScale_ = oscillationCollisionScaleTime_ = oscillationCollisionScaleDuration_ = 0;
    initialIconSpringDuration_ = currentIconSpringDuration_ = 0;
    expandDuration_ = expandCurrentDuration_ = 0;
    collisionVector_ = {};
    angleChangeTime_ = 0;
    recalculateAngleChangeDuration_ = 0;
    lastSceneNodeCollidedWith_.reset();
    forceRecalculateAngleChange_ = false;
    doOnEdgeCollision_ = false;
    // Until this runs out, Update skips edges, neighbours and turns, and only then lets other
    // bubbles push this one.
    ignoreAngleChangeAndCollisionsTime_ = kIgnoreTime;
    canPop_ = true;
    CreateReleaseAudioEffect();

    BubbleEvents& events = GetContext().GetEvents();
    lifetime_ += events.DismissOffers.Subscribe([this] { nextState_ = "fadeoff"; });
    lifetime_ += events.OfferActivationTransactionBegin.Subscribe([this](BubbleNode& node) {
        if (&node != &GetOwner()) canPop_ = false;  // only one bubble pops at a time
    });
    lifetime_ += events.OfferActivationTransactionEnd.Subscribe([this] { canPop_ = true; });
}

void BubbleNodeStateFloating::Exit() {
    if (iconOffset_) *iconOffset_ = {};
    // Bubbles that hit this one from now on read this flag in OnNodeCollision and leave its
    // direction and speed alone.
    GetOwner().SetAllowCollisionChanges(false);
    // The callbacks write to this state's fields, so they must not fire once another state is
    // current.
    lifetime_.Clear();
}

void BubbleNodeStateFloating::CreateReleaseAudioEffect() {
    PlayThemeSound(GetContext(), "bubble_release");
}

std::string_view BubbleNodeStateFloating::Update(double timestep, double nominalTimestepFactor) {
    BubbleNode& owner = GetOwner();
    const float t = static_cast<float>(timestep);
    const float f = static_cast<float>(nominalTimestepFactor);
    if (!held_) {
        const Point2f position = owner.GetPosition();
        Point2f direction = owner.GetDirection();
        const float radius = owner.GetRadius();
        // Taken from the velocity before any bounce, so a changed direction first moves the bubble
        // in the next update.
        const Point2f next = position + owner.GetVelocity() * t;
        if (ignoreAngleChangeAndCollisionsTime_ <= 0) {
            const Point2f screen = GetContext().GetScreenSize();
            // The direction test stops a bubble that still overlaps the edge from flipping back.
            // With a width of 320 and radius 40, x = 285 reaches 325 and turns left; if the next x
            // is still beyond the edge, direction.x is already negative and nothing happens.
            if ((next.x - radius < 0 && direction.x < 0) ||
                (next.x - radius >= 0 && next.x + radius > screen.x && direction.x > 0)) {
                direction.x = -direction.x;
                doOnEdgeCollision_ = forceRecalculateAngleChange_ = true;
            }
            if ((next.y - radius < 0 && direction.y < 0) ||
                (next.y - radius >= 0 && next.y + radius > screen.y && direction.y > 0)) {
                direction.y = -direction.y;
                doOnEdgeCollision_ = forceRecalculateAngleChange_ = true;
            }
            const std::shared_ptr<SceneNode> other = GetContext().GetScene().NodeCollision(owner);
            // Overlapping bubbles would otherwise collide again in each update. OscillateBubble
            // forgets the neighbour when the wobble ends, and the pair can then collide anew.
            if (other && other != lastSceneNodeCollidedWith_.lock()) {
                direction = OnNodeCollision(*other);
                lastSceneNodeCollidedWith_ = other;
                CreateCollisionAudioEffect();
            }
            if (angleChangeEnabled_) direction = CalculateFinalDirectionAfterAngleChange(direction, timestep);
        }
        // Stands outside the ignore period because a tap that does not pop also sets this flag,
        // and its wobble should show at once.
        if (doOnEdgeCollision_) {
            OnEdgeCollision();
            CreateCollisionAudioEffect();
            doOnEdgeCollision_ = false;
        }
        // The countdown pauses while the bubble is held. The flag is raised once, in the update
        // that crosses zero.
        if (ignoreAngleChangeAndCollisionsTime_ > 0) {
            ignoreAngleChangeAndCollisionsTime_ -= t;
            if (ignoreAngleChangeAndCollisionsTime_ <= 0) owner.SetAllowCollisionChanges(true);
        }
        owner.SetDirection(direction);
        owner.SetPosition(next);
        const float speed = owner.GetSpeed();
        // Closes a share of the gap to the target speed. With damping 0.9 and a factor of 1, a
        // bubble at 500 with target 100 goes to 460, so a fling dies away gradually.
        owner.SetSpeed(speed + f * (GetTargetSpeed() - speed) * (1 - speedDampen_));
    }
    // Must run before the return: a finished swell sets nextState_ in here.
    OscillateBubble(timestep, nominalTimestepFactor);
    if (currentIconSpringDuration_ > 0) UpdateIconSpringEffect(timestep);
    return nextState_;
}

// Turns the heading by a small random step that is kept until the next draw, and returns a vector
// of length 1. The step and the drawing rate both follow the speed: at three times the target
// speed, the bubble turns three times as far per update and draws again after a third of the time.
Point2f BubbleNodeStateFloating::CalculateFinalDirectionAfterAngleChange(Point2f direction, double timestep) {
    const float t = static_cast<float>(timestep);
    float degrees = angleChangeInitialData_[0];
    if (oscillationCollisionScale_ > 0.6f) {
        degrees = angleChangeInitialData_[2];
    } else if (oscillationCollisionScale_ > 0) {
        degrees = angleChangeInitialData_[1];
    }
    const float heading = std::atan2(direction.x, direction.y);  // from +y towards +x
    // Without a target speed the bubble turns at the plain rate; a bubble at rest still redraws its turn.
    const float target = GetTargetSpeed();
    // The lower limit also keeps the division below from stretching the interval beyond ten times
    // its set length.
    const float ratio = target > 0 ? std::max(GetOwner().GetSpeed() / target, kMinimumTurnSpeedRatio) : 1.0f;
    angleChangeTime_ += t;
    if (forceRecalculateAngleChange_ || angleChangeTime_ > recalculateAngleChangeDuration_) {
        // The timestep of the drawing update is built into the step. At 1/60 second and 35 degrees
        // it is about 0.58 degrees, added again in each update until the next draw.
        angleOffsetRadiansPerSecond_ = t * degrees * kDegreesToRadians;
        if (GetContext().GetRandom().Next(100) >= 51)
            angleOffsetRadiansPerSecond_ = -angleOffsetRadiansPerSecond_;
        recalculateAngleChangeDuration_ = recalculateAngleChangeInitialDuration_ / ratio;
        angleChangeTime_ = 0;
        forceRecalculateAngleChange_ = false;
    }
    const float turned = heading + ratio * angleOffsetRadiansPerSecond_;
    return {std::sin(turned), std::cos(turned)};
}

void BubbleNodeStateFloating::OnEdgeCollision() {
    oscillationCollisionScale_ = kEdgeWobbleScale;
    oscillationCollisionScaleDuration_ = kEdgeWobbleDuration;
    oscillationCollisionScaleTime_ = kEdgeWobbleDuration;
    // Starts the sine at zero, so the wobble grows from nothing.
    counter_ = 0;
    lerp_ = 0.5f;
}

// Turns both bubbles halfway towards the line between their centres, each away from the other, and
// starts the wobble and icon spring. The caller must store the returned direction; this bubble's
// speed is set here.
Point2f BubbleNodeStateFloating::OnNodeCollision(SceneNode& other) {
    BubbleNode& owner = GetOwner();
    const Point2f ownDirection = owner.GetDirection();
    const Point2f otherDirection = other.GetDirection();
    // Two bubbles on the very same spot part sideways.
    Point2f normal = Normalized(owner.GetPosition() - other.GetPosition());
    if (normal == Point2f{}) normal = {1, 0};
    // For example, direction (1, 0) and normal (0, 1) give (0.5, 0.5).
    const Point2f newDirection = ownDirection + (normal - ownDirection) * kCollisionTurnShare;
    // The other bubble may refuse the push, for instance in its first moments afloat; this one
    // still reacts.
    const bool pushOther = other.GetAllowCollisionChanges();
    if (pushOther)
        other.SetDirection(otherDirection + (Negated(normal) - otherDirection) * kCollisionTurnShare);
    // Worked out before either speed changes. At 300 against 100, half is 100 and both end at 200,
    // provided the target speed is no higher.
    const float half = std::fabs(owner.GetSpeed() - other.GetSpeed()) * 0.5f;
    if (pushOther) other.SetSpeed(std::min(other.GetSpeed() + half, kMaximumSpeed));
    float speed = owner.GetSpeed() - half;
    if (speed > kMaximumSpeed) {
        speed = kMaximumSpeed;
    } else if (speed < GetTargetSpeed()) {
        speed = GetTargetSpeed();
    }
    owner.SetSpeed(speed);
    oscillationCollisionScale_ = 1.0f;
    oscillationCollisionScaleDuration_ = kNodeWobbleDuration;
    oscillationCollisionScaleTime_ = kNodeWobbleDuration;
    lerp_ = 0.5f;
    // Without an icon offset to write to, there is nothing to spring.
    if (iconOffset_) {
        initialIconSpringDuration_ = currentIconSpringDuration_ = kIconSpringDuration;
        collisionVector_ = normal;
    }
    return newDirection;
}

// One effect at a time sets the scale: a collision wobble first, then a long press's swell, then
// the idle wobble. All three share counter_ and lerp_.
void BubbleNodeStateFloating::OscillateBubble(double timestep, double nominalTimestepFactor) {
    BubbleNode& owner = GetOwner();
    const float t = static_cast<float>(timestep);
    Point2f offset;
    if (oscillationCollisionScaleTime_ > 0) {
        const float wobble = oscillationCollisionData_.amplitude * oscillationCollisionScale_ *
                             std::sin(oscillationCollisionData_.frequency * counter_ * kDegreesToRadians);
        offset = {wobble, wobble};
        const float progress = 1 - oscillationCollisionScaleTime_ / oscillationCollisionScaleDuration_;
        // Applied again in each update, so the fade compounds: at progress 0.7 that update keeps
        // 80 % of what was left. The angle step reads the same value, so a strong wobble becomes a
        // weak one as it fades.
        if (progress > 0.5f) oscillationCollisionScale_ *= 1 - (progress - 0.5f);
        oscillationCollisionScaleTime_ -= t;
        if (oscillationCollisionScaleTime_ < 0) {
            StopCollisionWobble();
            counter_ = 0;
            lerp_ = 0.1f;
            lastSceneNodeCollidedWith_.reset();
        }
    } else if (expandDuration_ > 0) {
        // Grows as the time runs down: with 0.25 of 0.75 seconds left, the swell is 20 of its 30
        // points.
        const float swell = (1 - expandCurrentDuration_ / expandDuration_) * kSwellSize;
        offset = {swell, swell};
        expandCurrentDuration_ -= t;
        if (expandCurrentDuration_ <= 0) {
            expandCurrentDuration_ = 0;
            nextState_ = "pop";
        }
    } else {
        const float phase = counter_ * kDegreesToRadians;
        // The absolute values keep the bubble from shrinking below its original scale. They also
        // halve the period: at x frequency 2.25 the swelling repeats every 80 nominal steps.
        offset = {oscillationDataX_.amplitude * std::fabs(std::sin(oscillationDataX_.frequency * phase)),
                  oscillationDataY_.amplitude * std::fabs(std::cos(oscillationDataY_.frequency * phase))};
    }
    counter_ += static_cast<float>(nominalTimestepFactor);
    const Point2f target = originalScale_ + offset * (1 / scaleCompensation_);
    const Point2f scale = owner.GetScale();
    owner.SetScale(scale + (target - scale) * lerp_);
    if (lerp_ < 0.9f) lerp_ *= kDriftLerpGrowth;
}

void BubbleNodeStateFloating::UpdateIconSpringEffect(double timestep) {
    currentIconSpringDuration_ -= static_cast<float>(timestep);
    const float remaining = currentIconSpringDuration_;
    // A fading swing along the collision normal. Halfway, at 0.75 seconds left, the strength is
    // 0.5 * 3 * sin(15), about 0.98 points. The divisor is not zero here, since OnNodeCollision
    // sets both durations together.
    const float strength =
        (remaining / initialIconSpringDuration_) * kIconSpringSize * std::sin(20 * remaining);
    if (iconOffset_) *iconOffset_ = collisionVector_ * strength;
    if (remaining < 0) {
        // The last step overshoots zero and would leave the icon slightly off centre.
        if (iconOffset_) *iconOffset_ = {};
        currentIconSpringDuration_ = 0;
    }
}

void BubbleNodeStateFloating::StopCollisionWobble() {
    oscillationCollisionScale_ = oscillationCollisionScaleTime_ = oscillationCollisionScaleDuration_ = 0;
}

void BubbleNodeStateFloating::TouchesBegan(const ViewTouch& /*touch*/) {
    held_ = true;
    moved_ = false;
    // Both TouchesEnded and TouchesCancelled turn this on again; a new way out of a touch must do
    // so too.
    GetOwner().SetCollisionEnabled(false);
    StopCollisionWobble();
    lerp_ = 0.1f;
    lastTranslation_ = {};
}

void BubbleNodeStateFloating::TouchesEnded(const ViewTouch& touch) {
    // A touch without a drag leaves direction and speed alone, so the bubble drifts on as before.
    if (moved_) {
        LetGo(touch, invertedYAxis_, lastTranslation_);
        forceRecalculateAngleChange_ = true;
    }
    held_ = false;
    GetOwner().SetCollisionEnabled(true);
    lerp_ = 0.1f;
}

// Unlike TouchesEnded, this does not fling, even after a drag.
void BubbleNodeStateFloating::TouchesCancelled(const ViewTouch& /*touch*/) {
    held_ = false;
    GetOwner().SetCollisionEnabled(true);
    lerp_ = 0.1f;
}

void BubbleNodeStateFloating::GestureRecognised(Gesture& recognizer) {
    switch (recognizer.kind) {
        case GestureKind::Pan:
            moved_ = true;
            Drag(recognizer, invertedYAxis_, lastTranslation_);
            lerp_ = 0.1f;
            break;
        case GestureKind::LongPress:
            if (recognizer.state == GestureState::Began) {
                // A running collision wobble takes precedence in OscillateBubble and would hold up
                // the swell.
                StopCollisionWobble();
                expandDuration_ = expandCurrentDuration_ = kSwellDuration;
                lerp_ = 0.1f;
            } else if (recognizer.state != GestureState::Possible) {
                // Letting go before the swell is complete calls off the pop. Any later gesture
                // state does this, Changed included.
                expandDuration_ = expandCurrentDuration_ = 0;
                lerp_ = 0.1f;
            }
            break;
        case GestureKind::Swipe: nextState_ = "swipeoffright"; break;
        case GestureKind::Tap:
            if (popMethod_ == 1) {
                if (canPop_) {
                    // The other floating bubbles clear canPop_ on this notice; this one knows
                    // itself by address and keeps its own.
                    GetContext().GetEvents().OfferActivationTransactionBegin.Raise(GetOwner());
                    nextState_ = "pop";
                } else {
                    // Another bubble is popping, so the tap only earns a wobble in the next update
                    // that is not held.
                    doOnEdgeCollision_ = true;
                }
            } else if (popMethod_ == 0) {
                doOnEdgeCollision_ = true;
            }
            break;
    }
}

bool BubbleNodeStateFloating::GestureRecognizerShouldBegin(const Gesture& recognizer) {
    switch (recognizer.kind) {
        case GestureKind::Pan:
        case GestureKind::Swipe:
        case GestureKind::Tap: return true;
        // With other pop methods a long press never begins, so the swell that ends in a pop cannot
        // start.
        case GestureKind::LongPress: return popMethod_ == 0;
    }
    return false;
}

// A swipe and a pan may run together whichever of them asks. A long press or a tap that asks is
// refused, so a pan with a long press depends on the pan asking.
bool BubbleNodeStateFloating::GestureRecognizerShouldRecognizeSimultaneously(const Gesture& recognizer,
                                                                             const Gesture& other) {
    const GestureKind a = recognizer.kind;
    const GestureKind b = other.kind;
    if (a == GestureKind::Pan) return b == GestureKind::LongPress || b == GestureKind::Swipe;
    if (a == GestureKind::Swipe) return b == GestureKind::Pan || b == GestureKind::LongPress;
    return false;
}

}  // namespace bubblegui
