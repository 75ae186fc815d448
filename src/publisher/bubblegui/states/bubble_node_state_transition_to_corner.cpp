/*
 * Moves the owner a share of the remaining way on each update, while the input handlers note a tap
 * or a lifted finger in flags. `Update` turns those flags into the id of the next state, so a
 * release waits for the following update. Entry clears the flags and the id, otherwise a state
 * entered again would leave at once.
 */
#include "publisher/bubblegui/states/bubble_node_state_transition_to_corner.hpp"

#include <cmath>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"

namespace bubblegui {

void BubbleNodeStateTransitionToCorner::Enter() {
    releaseBubble_ = false;
    releaseBubbleWithVelocity_ = false;
    nextState_.clear();
    GetContext().GetEvents().ShowBadgeNotification.Raise(offerId_);
}

std::string_view BubbleNodeStateTransitionToCorner::Update(double /*timestep*/,
                                                           double nominalTimestepFactor) {
    BubbleNode& owner = GetOwner();
    if (!moved_) {
        const Point2f position = owner.GetPosition();
        const float share = kGlideShare * static_cast<float>(nominalTimestepFactor);
        const Point2f next = position + (targetPos_ - position) * share;
        // With 100 points left and a factor of 1 the steps are 10, then 9, and so on, which alone
        // would only creep closer. Below 0.05 points left the step is under `kArrivalStep`, and
        // the owner is put exactly on the target.
        if (std::fabs(next.x - position.x) < kArrivalStep && std::fabs(next.y - position.y) < kArrivalStep) {
            owner.SetPosition(targetPos_);
            nextState_ = "corner";
        } else {
            owner.SetPosition(next);
        }
    }
    // Comes after the glide, so a release replaces a "corner" set in the same update. A lifted
    // drag goes before a tap.
    if (releaseBubble_) {
        GetContext().GetEvents().ShowNextOffer.Raise();
        nextState_ = "release";
    } else if (releaseBubbleWithVelocity_) {
        GetContext().GetEvents().ShowNextOffer.Raise();
        nextState_ = "releasewithvelocity";
    }
    return nextState_;
}

void BubbleNodeStateTransitionToCorner::TouchesEnded(const ViewTouch& touch) {
    // A lifted finger counts as a fling only after a pan; a tap arrives through
    // `GestureRecognised`.
    if (!moved_) return;
    LetGo(touch, invertedYAxis_, lastTranslation_);
    releaseBubble_ = true;
}

void BubbleNodeStateTransitionToCorner::GestureRecognised(Gesture& recognizer) {
    if (recognizer.kind == GestureKind::Tap) {
        releaseBubbleWithVelocity_ = true;
    } else if (recognizer.kind == GestureKind::Pan) {
        moved_ = true;
        Drag(recognizer, invertedYAxis_, lastTranslation_);
    }
}

bool BubbleNodeStateTransitionToCorner::GestureRecognizerShouldBegin(const Gesture& recognizer) {
    return recognizer.kind == GestureKind::Tap || recognizer.kind == GestureKind::Pan;
}

}  // namespace bubblegui
