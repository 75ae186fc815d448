#include "publisher/bubblegui/behaviours/bubble_node_behaviour_bubble_rotation.hpp"

#include <cmath>

#include "publisher/bubblegui/nodes/bubble_node.hpp"

namespace bubblegui {

void BubbleNodeBehaviourBubbleRotation::Update(double timestep, double /*nominalTimestepFactor*/,
                                               BubbleNode* object) {
    if (!object) return;
    // A bubble with no target speed turns at its plain rate rather than dividing by zero.
    const float target = object->GetTargetSpeed();
    const float ratio = target > 0 ? object->GetSpeed() / target : 1.0f;
    const float step = std::sin(static_cast<float>(timestep) * ratio * rotationRateZRadians_);
    object->SetRotation({object->GetRotation().x + step, 0});
}

}  // namespace bubblegui
