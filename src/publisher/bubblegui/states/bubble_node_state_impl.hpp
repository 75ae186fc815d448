#pragma once

#include <string>
#include <string_view>

#include "publisher/bubblegui/states/qzv_state.hpp"

namespace bubblegui {

class BubbleContext;
class BubbleNode;

/// The base of every state of a bubble. The bubble owns its machine and the machine its states, so the owner
/// outlives the state. Holds the dragging arithmetic that the corner, the glide and the floating state share.
class BubbleNodeStateImpl : public QzvState {
public:
    explicit BubbleNodeStateImpl(BubbleNode& owner) : owner_(&owner) {}

    std::string_view Update(double /*timestep*/, double /*nominalTimestepFactor*/) override { return {}; }

    BubbleNode& GetOwner() const { return *owner_; }

protected:
    static constexpr float kFlingStepsPerSecond =
        30;  // a let-go step of one game update, in points per second
    static constexpr float kMaximumFlingSpeed = 1000;  // points per second

    BubbleContext& GetContext() const;

    /// Moves the owner by a step of the finger, already turned to y upwards.
    void UpdatePositionFromTouchEvent(Point2f step);
    /// Sends the owner off along `velocity`, a step per game update, at no more than the maximum speed.
    void UpdateDirectionAndSpeedFromTouchEvent(Point2f velocity);

    /// A pan: the owner follows the finger, and the recogniser's translation goes back to zero.
    void Drag(Gesture& recognizer, bool invertedYAxis, Point2f& lastTranslation);
    /// The finger is lifted after a drag: the owner leaves with the finger's last steps.
    void LetGo(const ViewTouch& touch, bool invertedYAxis, Point2f lastTranslation);

private:
    BubbleNode* owner_;
};

}  // namespace bubblegui
