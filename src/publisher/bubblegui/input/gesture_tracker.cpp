/*
 * Turns one touch at a time into tap, pan and long-press gestures for a scene node. Press resets
 * the state and asks the node which gestures it accepts, Move only notes a location, and Step acts
 * on it and also serves as the long press's clock. Release and Cancel close what is active and end
 * in Finish. A callback may end the touch and clear node_, so the methods that call the node hold
 * a reference of their own.
 */
#include "publisher/bubblegui/input/gesture_tracker.hpp"

#include "publisher/bubblegui/support/point_math.hpp"

namespace bubblegui {
namespace {

bool IsActive(const Gesture& gesture) {
    return gesture.state == GestureState::Began || gesture.state == GestureState::Changed;
}

}  // namespace

void GestureTracker::Press(std::shared_ptr<SceneNode> node, Point2f location) {
    // The earlier node gets its cancellations before node_ is replaced.
    if (tracking_) Cancel();
    node_ = std::move(node);
    tracking_ = true;
    start_ = lastLocation_ = location;
    pending_.reset();
    heldUpdates_ = 0;
    for (Gesture* gesture : {&tap_, &pan_, &longPress_}) {
        gesture->state = GestureState::Possible;
        gesture->location = location;
        gesture->translation = {};
    }
    const auto keep = node_;  // a handler may end the touch
    // A touch on no node is still tracked, but Step ignores it and Release merely finishes it.
    if (!keep) return;
    const ViewTouch touch{location, location};
    tapPossible_ = keep->GestureRecognizerShouldReceiveTouch(tap_, touch);
    panPossible_ = keep->GestureRecognizerShouldReceiveTouch(pan_, touch);
    longPressPossible_ = keep->GestureRecognizerShouldReceiveTouch(longPress_, touch);
    keep->TouchesBegan(touch);
}

void GestureTracker::Move(Point2f location) {
    // Only the newest location is kept, so several moves between two steps reach the node as one.
    if (tracking_) pending_ = location;
}

void GestureTracker::Deliver(Gesture& gesture) {
    gesture.location = lastLocation_;
    // Once a handler has ended the touch, node_ is null and further deliveries go nowhere.
    if (const auto keep = node_) keep->GestureRecognised(gesture);
}

void GestureTracker::BeginPan() {
    const auto keep = node_;
    if (!keep->GestureRecognizerShouldBegin(pan_)) {
        // A refusal holds for the rest of the touch; the node is not asked again.
        panPossible_ = false;
        return;
    }
    // The translation counts from the press, so the first event already contains the distance it
    // took to start the pan.
    pan_.translation = lastLocation_ - start_;
    pan_.state = GestureState::Began;
    Deliver(pan_);
    // A running long press survives the pan if the node agrees to both in either order of asking.
    if (IsActive(longPress_) && !keep->GestureRecognizerShouldRecognizeSimultaneously(pan_, longPress_) &&
        !keep->GestureRecognizerShouldRecognizeSimultaneously(longPress_, pan_)) {
        longPress_.state = GestureState::Cancelled;
        Deliver(longPress_);
    }
}

void GestureTracker::Step() {
    if (!tracking_) return;
    const auto keep = node_;
    if (!keep) return;
    if (pending_ && *pending_ != lastLocation_) {
        const ViewTouch touch{*pending_, lastLocation_};
        // Must be taken before lastLocation_ is overwritten, or it would be zero.
        const Point2f step = *pending_ - lastLocation_;
        lastLocation_ = *pending_;
        keep->TouchesMoved(touch);
        const float distance = Distance(lastLocation_, start_);
        // The tap is lost for good, even if the finger comes back to where it started.
        if (distance > kPanStartDistance) tapPossible_ = false;
        if (longPress_.state == GestureState::Possible && distance > kLongPressAllowedMovement) {
            longPressPossible_ = false;
        }
        if (IsActive(pan_)) {
            pan_.translation += step;
            pan_.state = GestureState::Changed;
            Deliver(pan_);
        } else if (panPossible_ && pan_.state == GestureState::Possible && distance > kPanStartDistance) {
            BeginPan();
        }
        if (IsActive(longPress_)) {
            longPress_.state = GestureState::Changed;
            Deliver(longPress_);
        }
    }
    pending_.reset();
    // A handler above may have ended the touch; the long press must not begin after that.
    if (!tracking_) return;
    ++heldUpdates_;
    if (longPressPossible_ && longPress_.state == GestureState::Possible && !IsActive(pan_) &&
        heldUpdates_ >= kLongPressUpdates) {
        // Cleared before asking, so the long press is offered once per touch whatever the answer.
        longPressPossible_ = false;
        if (keep->GestureRecognizerShouldBegin(longPress_)) {
            tapPossible_ = false;
            longPress_.state = GestureState::Began;
            Deliver(longPress_);
        }
    }
}

void GestureTracker::Release(Point2f location) {
    if (!tracking_) return;
    const auto keep = node_;
    if (!keep) {
        Finish();
        return;
    }
    const ViewTouch touch{location, lastLocation_};
    bool gestureRan = false;
    if (IsActive(pan_)) {
        // Adds the movement since the last step, so the total is again location minus start:
        // pressed at x = 10, stepped to 30 and released at 35, it goes from 20 to 25.
        pan_.translation += location - lastLocation_;
        pan_.state = GestureState::Ended;
        lastLocation_ = location;
        Deliver(pan_);
        gestureRan = true;
    }
    if (IsActive(longPress_)) {
        longPress_.state = GestureState::Ended;
        Deliver(longPress_);
        gestureRan = true;
    }
    // The distance is measured again because a move since the last step has not been examined yet.
    // A recognised tap cancels the raw touch instead of ending it, so the node does not get both a
    // tap and a normal end.
    if (!gestureRan && tapPossible_ && Distance(location, start_) <= kPanStartDistance &&
        keep->GestureRecognizerShouldBegin(tap_)) {
        tap_.state = GestureState::Ended;
        Deliver(tap_);
        keep->TouchesCancelled(touch);
    } else {
        keep->TouchesEnded(touch);
    }
    Finish();
}

void GestureTracker::Cancel() {
    if (!tracking_) return;
    if (const auto keep = node_) {
        // The tap is absent because it goes straight from Possible to Ended and is never active.
        for (Gesture* gesture : {&pan_, &longPress_}) {
            if (!IsActive(*gesture)) continue;
            gesture->state = GestureState::Cancelled;
            Deliver(*gesture);
        }
        keep->TouchesCancelled({lastLocation_, lastLocation_});
    }
    Finish();
}

// The gestures keep their last states until the next Press resets them.
void GestureTracker::Finish() {
    tracking_ = false;
    pending_.reset();
    node_.reset();
}

}  // namespace bubblegui
