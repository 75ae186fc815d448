#pragma once

#include <vector>

#include "publisher/bubblegui/behaviours/behaviour.hpp"

namespace bubblegui {

class SpriteArray;

/// The icon of `node` when it is a sprite array of several pictures; null otherwise.
SpriteArray* FindIconSpriteArray(BubbleNode* node);
/// The picture after `index`, back to the first after the last.
unsigned NextImageIndex(unsigned index, const SpriteArray& icon);

/// Puts the next picture of the icon in place every few seconds, without a transition.
class BubbleNodeBehaviourIconTransitionSwitch final : public Behaviour {
public:
    BubbleNodeBehaviourIconTransitionSwitch() = default;
    explicit BubbleNodeBehaviourIconTransitionSwitch(double transitionTime)
        : transitionTime_(transitionTime) {}

    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;

    unsigned GetIconIndex() const { return iconIndex_; }
    double GetTransitionTime() const { return transitionTime_; }

private:
    unsigned iconIndex_ = 0;
    double transitionTime_ = 2.0;
    double timer_ = 0;
};

/// Plays the icon's pictures as an animation: each shows for one step of the playback rate plus its own
/// extra time, in seconds at a rate of 30.
class BubbleNodeBehaviourIconAnimation final : public Behaviour {
public:
    BubbleNodeBehaviourIconAnimation() = default;
    /// `times` holds one extra time per picture; missing entries count as 0.
    BubbleNodeBehaviourIconAnimation(unsigned playbackRate, std::vector<double> times);

    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;

    unsigned GetIconIndex() const { return iconIndex_; }
    double GetPlaybackTimestep() const { return playbackTimestep_; }

private:
    unsigned iconIndex_ = 0;
    std::vector<double> times_;
    double playbackTimestep_ = 1.0 / 30;
    double timer_ = 0;
};

}  // namespace bubblegui
