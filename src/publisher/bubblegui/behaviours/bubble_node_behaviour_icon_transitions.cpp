/*
 * Changes the picture of a multi-picture icon by a flip, a fade or a shrink and regrowth, each run
 * as a loop of two states. The shared idle state waits, attaches the next picture at index 1 with
 * alpha 0 and returns the name of the transition state. That state animates the icon, drops the
 * old picture from index 0 and returns "idle". The two pass the change along through the bubble's
 * icon indexes and transition flag. Only the scaling kind also uses the icon's scale lock, taken
 * in idle and freed when scaling exits.
 */
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_transitions.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_switching.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/sprite/sprite_array.hpp"

namespace bubblegui {
namespace {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kQuarterTurn = 1.5707964f;

void SetSpriteAlpha(SpriteArray& icon, std::size_t index, float alpha) {
    if (Sprite* sprite = icon.SpriteObjectAtIndex(index)) sprite->SetAlphaMultiplier(alpha);
}

/// The picture behind becomes the one shown.
void SwapToNextPicture(SpriteArray& icon, BubbleNode& node) {
    // The idle state attached this picture at alpha 0, so it must be made visible. This comes
    // before the detach, while the picture is still at index 1.
    SetSpriteAlpha(icon, 1, 1.0f);
    icon.DetachSpriteAtIndex(0);
    node.SetIconIndex(node.GetNextIconIndex());
}

}  // namespace

std::string_view IconTransitionStateIdle::Update(double timestep, double /*nominalTimestepFactor*/) {
    SpriteArray* icon = FindIconSpriteArray(object_);
    if (!icon) return {};
    timer_ += timestep;
    if (timer_ <= transitionTime_) return {};
    if (locksIconScale_) {
        // The timer is left as it is, so the transition starts on the first update that finds the
        // scale free. Nothing has been attached yet, so waiting here changes nothing on the
        // bubble.
        if (object_->IsIconScaleLocked()) return {};
        object_->SetIconScaleLock(true);
    }
    iconIndex_ = NextImageIndex(iconIndex_, *icon);
    // Alpha 0 keeps the new picture unseen until the transition brings it in.
    icon->AttachSpriteFromImagesWithIndex(iconIndex_, 0.0f);
    object_->SetInTransition(true);
    object_->SetNextIconIndex(iconIndex_);
    return transitionId_;
}

// The state object is used again for every flip, so the angle and the swap flag of the last one
// must be cleared.
void IconTransitionFlipStateFlip::Enter() {
    accumulatedRotationDelta_ = 0;
    switchedIcon_ = false;
}

std::string_view IconTransitionFlipStateFlip::Update(double timestep, double /*nominalTimestepFactor*/) {
    SpriteArray* icon = FindIconSpriteArray(object_);
    if (!icon) return {};
    Point2f rotation = object_->GetIconRotation();
    // At 60 updates a second the step is sin(3.1416 / 60), about 0.052 radians, so the half turn
    // takes about a second. The sine also keeps any step to 1 radian at most.
    const float step = std::sin(rotationRateRadians_ * static_cast<float>(timestep));
    rotation.y += step;
    accumulatedRotationDelta_ += step;
    // Past a quarter turn the icon is edge on, which hides the swap. Taking off a half turn brings
    // the new picture in from the other side: 1.60 becomes about -1.54 and then rises towards 0.
    // The accumulated angle is not turned back, so it still measures the whole flip.
    if (!switchedIcon_ && accumulatedRotationDelta_ > kQuarterTurn) {
        SwapToNextPicture(*icon, *object_);
        rotation.y -= kHalfTurn;
        switchedIcon_ = true;
    }
    object_->SetIconRotation(rotation);
    if (accumulatedRotationDelta_ <= kHalfTurn) return {};
    // Removes the small overshoot of the last step, so that it does not add up over many flips.
    object_->SetIconRotation({});
    object_->SetInTransition(false);
    return "idle";
}

std::string_view IconTransitionFadeStateFade::Update(double timestep, double /*nominalTimestepFactor*/) {
    SpriteArray* icon = FindIconSpriteArray(object_);
    if (!icon) return {};
    Sprite* oldSprite = icon->SpriteObjectAtIndex(0);
    Sprite* newSprite = icon->SpriteObjectAtIndex(1);
    // A fade needs both pictures; without either one it makes no progress.
    if (!oldSprite || !newSprite) return {};
    float oldAlpha = oldSprite->GetAlphaMultiplier();
    float newAlpha = newSprite->GetAlphaMultiplier();
    // Uses the time before this update is added, so the first update shows progress 0. After 0.375
    // s progress is 0.5, and the clamp holds it at 1 when an update comes late.
    const float progress = static_cast<float>(std::clamp(fadeTime_ / kFadeDuration, 0.0, 1.0));
    if (fadeType_ == 0) {
        oldAlpha = 1 - progress;
        newAlpha = progress;
    } else if (fadeType_ == 1) {
        // The old picture keeps its alpha while the new one is drawn over it. With GL_ONE the new
        // picture's colour is added unscaled, and what lies beneath is dimmed by its alpha.
        oldSprite->SetEnableCustomBlending(true);
        oldSprite->SetBlendFactorSource(GL_SRC_ALPHA);
        oldSprite->SetBlendFactorDestination(GL_ONE_MINUS_SRC_ALPHA);
        newSprite->SetEnableCustomBlending(true);
        newSprite->SetBlendFactorSource(GL_ONE);
        newSprite->SetBlendFactorDestination(GL_ONE_MINUS_SRC_ALPHA);
        newAlpha = progress;
        // The old alpha has not moved in this type, so it is set to 0 here to satisfy the end test
        // below. Custom blending goes off again because the new sprite stays on as the icon.
        if (newAlpha > 0.999f) {
            oldSprite->SetEnableCustomBlending(false);
            newSprite->SetEnableCustomBlending(false);
            oldAlpha = 0;
        }
    }
    fadeTime_ += timestep;
    const float shownNew = newAlpha > 0.999f ? 1.0f : newAlpha;
    const float shownOld = oldAlpha < 0.001f ? 0.0f : oldAlpha;
    // The bubble counts as showing the new picture once that is more than half visible, not at the
    // end of the fade.
    if (shownNew > 0.5f && object_->GetIconIndex() != object_->GetNextIconIndex()) {
        object_->SetIconIndex(object_->GetNextIconIndex());
    }
    oldSprite->SetAlphaMultiplier(shownOld);
    newSprite->SetAlphaMultiplier(shownNew);
    if (!(newAlpha > 0.999f && oldAlpha < 0.001f)) return {};
    icon->DetachSpriteAtIndex(0);
    object_->SetInTransition(false);
    // This state has no `Enter`, so the time must be cleared here for the next fade to start from
    // 0.
    fadeTime_ = 0;
    return "idle";
}

// The last run left the rate positive, for growing, so it must be made negative again before the
// icon can shrink.
void IconTransitionScaleStateScale::Enter() {
    switchedIcon_ = false;
    scaleRate_ = kScaleRate;
}

// Frees the lock that the idle state took, and restores the scale and flag even if the transition
// is cut short.
void IconTransitionScaleStateScale::Exit() {
    object_->SetIconScaleLock(false);
    object_->SetIconScale(object_->GetOriginalIconScale());
    object_->SetInTransition(false);
}

std::string_view IconTransitionScaleStateScale::Update(double /*timestep*/,
                                                       double /*nominalTimestepFactor*/) {
    SpriteArray* icon = FindIconSpriteArray(object_);
    if (!icon) return {};
    Point2f scale = object_->GetIconScale() + Point2f{scaleRate_, scaleRate_};
    const Point2f original = object_->GetOriginalIconScale();
    if (!switchedIcon_) {
        // Width alone decides when to swap. From 40 points, nine updates bring the icon to 4; the
        // tenth would reach 0, so it swaps the picture and turns the rate to +4.
        if (scale.x < std::fabs(scaleRate_)) {
            SwapToNextPicture(*icon, *object_);
            scaleRate_ = -scaleRate_;
            switchedIcon_ = true;
        }
        // On the update that swaps, the rate is already +4, so both sides are held at 4 points or
        // more.
        object_->SetIconScale({std::max(scaleRate_, scale.x), std::max(scaleRate_, scale.y)});
        return {};
    }
    // Growing from 4, the width is back at 40 after nine updates, and the next one, at 44, ends
    // the transition.
    if (scale.x > original.x) {
        object_->SetIconScale(original);
        return "idle";
    }
    // Each side stops at its own original size: an icon 40 by 20 stays 20 high while its width
    // grows on.
    object_->SetIconScale({std::min(original.x, scale.x), std::min(original.y, scale.y)});
    return {};
}

BubbleNodeBehaviourIconTransitionFlip::BubbleNodeBehaviourIconTransitionFlip(double transitionTime,
                                                                             BubbleNode& object) {
    // The names given here must match those the states return, "flip" and "idle", since that is
    // how one state picks the next.
    stateMachine_.AddState(std::make_unique<IconTransitionFlipStateIdle>(object, transitionTime), "idle");
    stateMachine_.AddState(std::make_unique<IconTransitionFlipStateFlip>(object), "flip");
    stateMachine_.SetState("idle");
}

void BubbleNodeBehaviourIconTransitionFlip::Update(double timestep, double nominalTimestepFactor,
                                                   BubbleNode* /*object*/) {
    stateMachine_.UpdateStateWithTimestep(timestep, nominalTimestepFactor);
}

BubbleNodeBehaviourIconTransitionFade::BubbleNodeBehaviourIconTransitionFade(double transitionTime,
                                                                             BubbleNode& object,
                                                                             unsigned type) {
    stateMachine_.AddState(std::make_unique<IconTransitionFadeStateIdle>(object, transitionTime), "idle");
    stateMachine_.AddState(std::make_unique<IconTransitionFadeStateFade>(object, type), "fade");
    stateMachine_.SetState("idle");
}

void BubbleNodeBehaviourIconTransitionFade::Update(double timestep, double nominalTimestepFactor,
                                                   BubbleNode* /*object*/) {
    stateMachine_.UpdateStateWithTimestep(timestep, nominalTimestepFactor);
}

BubbleNodeBehaviourIconTransitionScale::BubbleNodeBehaviourIconTransitionScale(double transitionTime,
                                                                               BubbleNode& object) {
    // The scaling state is registered as "transition", the name its idle state returns.
    stateMachine_.AddState(std::make_unique<IconTransitionScaleStateIdle>(object, transitionTime), "idle");
    stateMachine_.AddState(std::make_unique<IconTransitionScaleStateScale>(object), "transition");
    stateMachine_.SetState("idle");
}

void BubbleNodeBehaviourIconTransitionScale::Update(double timestep, double nominalTimestepFactor,
                                                    BubbleNode* /*object*/) {
    stateMachine_.UpdateStateWithTimestep(timestep, nominalTimestepFactor);
}

}  // namespace bubblegui
