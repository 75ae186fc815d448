/*
 * Shared touch handling for the bubble states: Drag moves the bubble with the finger and remembers
 * the last step, and LetGo turns that step into a fling.
 */
#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

#include <algorithm>

#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/support/point_math.hpp"

namespace bubblegui {

BubbleContext& BubbleNodeStateImpl::GetContext() const {
    return owner_->GetContext();
}

void BubbleNodeStateImpl::UpdatePositionFromTouchEvent(Point2f step) {
    owner_->SetPosition(owner_->GetPosition() + step);
}

void BubbleNodeStateImpl::UpdateDirectionAndSpeedFromTouchEvent(Point2f velocity) {
    owner_->SetDirection(velocity);
    owner_->SetSpeed(std::min(velocity.Length() * kFlingStepsPerSecond, kMaximumFlingSpeed));
}

void BubbleNodeStateImpl::Drag(Gesture& recognizer, bool invertedYAxis, Point2f& lastTranslation) {
    const Point2f translation = FlippedY(recognizer.translation, invertedYAxis);
    // Other gesture states keep the earlier step, which LetGo still needs.
    if (recognizer.state == GestureState::Changed) lastTranslation = translation;
    UpdatePositionFromTouchEvent(translation);
    // The next translation then counts from here; otherwise movement already applied would be
    // added again.
    recognizer.translation = {};
}

void BubbleNodeStateImpl::LetGo(const ViewTouch& touch, bool invertedYAxis, Point2f lastTranslation) {
    const Point2f step = FlippedY(touch.location - touch.previousLocation, invertedYAxis);
    // Averages the last two steps: (4, 0) and (8, 0) give (6, 0).
    const Point2f velocity = (step + lastTranslation) * 0.5f;
    UpdatePositionFromTouchEvent(velocity);
    UpdateDirectionAndSpeedFromTouchEvent(velocity);
}

}  // namespace bubblegui
