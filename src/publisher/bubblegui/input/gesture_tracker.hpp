#pragma once

#include <memory>
#include <optional>

#include "publisher/bubblegui/scene/scene_node.hpp"

namespace bubblegui {

/// Follows one finger on the bubble view and turns it into the touches and the tap, pan and long press
/// that the bubbles understand:
/// - a pan begins once the finger is more than 10 points from where it went down and the node lets it;
/// - a finger lifted before that is a tap, however long it was held, and its touch ends as cancelled;
/// - a long press begins after 0.1 s within 30 points, only when the node lets it, and rules out the tap.
/// Motion is merged into one step per game update, so `Step` must be called once per update; a gesture
/// always reaches the node before the touch's end.
class GestureTracker {
public:
    static constexpr float kPanStartDistance = 10;          // points
    static constexpr float kLongPressAllowedMovement = 30;  // points
    static constexpr int kLongPressUpdates = 6;             // game updates, 0.1 s

    /// Starts following a finger at `location` (view points, y downwards) on behalf of `node`, which may be
    /// null: the touch is then taken and goes nowhere.
    void Press(std::shared_ptr<SceneNode> node, Point2f location);
    /// The finger's latest place; it reaches the node at the next `Step`.
    void Move(Point2f location);
    /// The finger is lifted at `location`.
    void Release(Point2f location);
    /// The finger is lost, for instance because the view went away.
    void Cancel();
    /// One game update.
    void Step();

    bool IsTracking() const { return tracking_; }
    const std::shared_ptr<SceneNode>& GetNode() const { return node_; }

private:
    void Deliver(Gesture& gesture);
    void BeginPan();
    void Finish();

    std::shared_ptr<SceneNode> node_;
    bool tracking_ = false;
    Point2f start_;
    Point2f lastLocation_;
    std::optional<Point2f> pending_;
    int heldUpdates_ = 0;
    bool tapPossible_ = false;
    bool panPossible_ = false;
    bool longPressPossible_ = false;
    Gesture tap_{GestureKind::Tap};
    Gesture pan_{GestureKind::Pan};
    Gesture longPress_{GestureKind::LongPress};
};

}  // namespace bubblegui
