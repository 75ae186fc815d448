/*
 * Decides which touches the bubbles take from the game and passes them on as gestures. OnTouch
 * asks PointInside about a press; an accepted one sets touchId_ and starts the tracker on
 * nodeHit_, and later moves and the release count only with that same id. CancelTouches drops all
 * three.
 */
#include "publisher/bubblegui/view/bubble_view.hpp"

#include "publisher/bubblegui/bubble_events.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {

BubbleView::BubbleView(GraphicsDevice& device, Vector2 sizeInPoints, bool backgroundLayerEnabled,
                       Scenegraph& scene, BubbleEvents& events)
    : OpenGLView(device, sizeInPoints), scene_(scene), events_(events) {
    SetAlpha(1);
    SetBackgroundLayerEnabled(backgroundLayerEnabled);
    SetBackgroundLayerActive(false);
}

BubbleView::~BubbleView() {
    CancelTouches();
}

bool BubbleView::PointInside(Point2f point) {
    if (const auto node = scene_.PointCollision(point)) {
        // A node hit earlier is kept while it still contains the point, even if another lies there
        // too. OnTouch clears nodeHit_ before a press, so there the found node wins.
        if (!nodeHit_ || (nodeHit_ != node && !nodeHit_->HitTestPoint(point))) nodeHit_ = node;
        return true;
    }
    if (IsBackgroundLayerEnabled() && IsBackgroundLayerActive()) {
        events_.DismissOffers.Raise();
        return true;
    }
    return false;
}

bool BubbleView::OnTouch(const TouchLocation& touch) {
    const Point2f point = ToViewPoint(touch.position);
    if (touch.state == TouchLocationState::Pressed) {
        if (touchId_ || !acceptsTouches_ || !IsShowing()) return false;
        nodeHit_.reset();
        if (!PointInside(point)) return false;
        touchId_ = touch.id;
        // The node is null when the background layer took the press.
        tracker_.Press(nodeHit_, point);
        return true;
    }
    if (!touchId_ || *touchId_ != touch.id) return false;
    if (touch.state == TouchLocationState::Moved) {
        tracker_.Move(point);
    } else if (touch.state == TouchLocationState::Released) {
        // Cleared before the release is delivered, so code that runs inside it finds no touch in
        // progress, while nodeHit_ still names the bubble.
        touchId_.reset();
        tracker_.Release(point);  // the gesture reaches the bubble before its touch ends
        nodeHit_.reset();
    }
    return true;
}

void BubbleView::CancelTouches() {
    touchId_.reset();
    tracker_.Cancel();
    nodeHit_.reset();
}

}  // namespace bubblegui
