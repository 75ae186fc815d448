#pragma once

#include <functional>
#include <memory>

#include "publisher/bubblegui/gl/opengl_view.hpp"
#include "publisher/bubblegui/input/gesture_tracker.hpp"

namespace bubblegui {

struct BubbleEvents;
class Scenegraph;

/// The bubbles' transparent layer over the game. It takes a touch only where a bubble is, or anywhere while
/// its background layer is enabled and active (a touch beside the bubbles then dismisses them); every other
/// touch stays the game's. A taken touch is the view's until it is lifted, and goes with its gestures to the
/// bubble under the finger. It follows one touch at a time, and none while it fades out.
class BubbleView final : public OpenGLView {
public:
    BubbleView(GraphicsDevice& device, Vector2 sizeInPoints, bool backgroundLayerEnabled, Scenegraph& scene,
               BubbleEvents& events);
    ~BubbleView() override;

    /// Whether a press at a view point is the view's; asked once, when the finger goes down.
    bool PointInside(Point2f point);
    /// One game update: the finger's motion reaches its bubble.
    void StepTouches() { tracker_.Step(); }
    /// The finger is let go of, for instance because the view leaves the screen.
    void CancelTouches();
    /// While set, no new touch is taken.
    void SetAcceptsTouches(bool accepts) { acceptsTouches_ = accepts; }

    const std::shared_ptr<SceneNode>& GetNodeHit() const { return nodeHit_; }

    bool OnTouch(const TouchLocation& touch) override;

private:
    Scenegraph& scene_;
    BubbleEvents& events_;
    std::shared_ptr<SceneNode> nodeHit_;
    GestureTracker tracker_;
    std::optional<int> touchId_;
    bool acceptsTouches_ = true;
};

}  // namespace bubblegui
