/*
 * Steps a multi-picture icon through its pictures in a loop, either at a fixed interval or as an
 * animation with a time for each picture. Both behaviours add up the timestep, and when a
 * picture's time is over they detach it from index 0 and attach the next at full alpha. An icon
 * that is not a sprite array leaves them idle, with their timers stopped.
 */
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_switching.hpp"

#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/sprite/sprite_array.hpp"

namespace bubblegui {

SpriteArray* FindIconSpriteArray(BubbleNode* node) {
    return node ? dynamic_cast<SpriteArray*>(node->GetIconSprite()) : nullptr;
}

// With 3 pictures, 1 gives 2 and 2 gives 0. A count of 0 or 1 gives 0.
unsigned NextImageIndex(unsigned index, const SpriteArray& icon) {
    const unsigned next = index + 1;
    return next >= icon.GetImageCount() ? 0 : next;
}

void BubbleNodeBehaviourIconTransitionSwitch::Update(double timestep, double /*nominalTimestepFactor*/,
                                                     BubbleNode* object) {
    SpriteArray* icon = FindIconSpriteArray(object);
    if (!icon) return;
    timer_ += timestep;
    if (timer_ <= transitionTime_) return;
    icon->DetachSpriteAtIndex(0);
    iconIndex_ = NextImageIndex(iconIndex_, *icon);
    icon->AttachSpriteFromImagesWithIndex(iconIndex_, 1.0f);
    timer_ = 0;
    object->SetIconIndex(iconIndex_);
    // There is no transition, so the current and next indexes change together.
    object->SetNextIconIndex(iconIndex_);
}

BubbleNodeBehaviourIconAnimation::BubbleNodeBehaviourIconAnimation(unsigned playbackRate,
                                                                   std::vector<double> times)
    : times_(std::move(times)), playbackTimestep_(playbackRate > 0 ? 1.0 / playbackRate : 1.0 / 30) {}

void BubbleNodeBehaviourIconAnimation::Update(double timestep, double /*nominalTimestepFactor*/,
                                              BubbleNode* object) {
    SpriteArray* icon = FindIconSpriteArray(object);
    if (!icon) return;
    timer_ += timestep;
    double step = playbackTimestep_;
    // The extra time scales with the playback step: 0.5 adds 0.5 s at a rate of 30 but 1 s at 15.
    // A rate of 0 plays as 30.
    if (iconIndex_ < times_.size()) step += times_[iconIndex_] * 30 * playbackTimestep_;
    if (timer_ <= step) return;
    icon->DetachSpriteAtIndex(0);
    iconIndex_ = NextImageIndex(iconIndex_, *icon);
    icon->AttachSpriteFromImagesWithIndex(iconIndex_, 1.0f);
    // Keeps the overshoot, so late updates do not slow the animation down. At most one picture
    // changes per update.
    timer_ -= step;
}

}  // namespace bubblegui
