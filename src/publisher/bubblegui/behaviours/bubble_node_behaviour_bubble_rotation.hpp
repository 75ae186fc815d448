#pragma once

#include "publisher/bubblegui/behaviours/behaviour.hpp"

namespace bubblegui {

/// Turns a bubble about its centre, faster when it moves faster than its target speed.
class BubbleNodeBehaviourBubbleRotation final : public Behaviour {
public:
    BubbleNodeBehaviourBubbleRotation() = default;
    /// Radians per second at the target speed.
    explicit BubbleNodeBehaviourBubbleRotation(float rotationRateZRadians)
        : rotationRateZRadians_(rotationRateZRadians) {}

    void Update(double timestep, double nominalTimestepFactor, BubbleNode* object) override;

private:
    float rotationRateZRadians_ = 0;
};

}  // namespace bubblegui
