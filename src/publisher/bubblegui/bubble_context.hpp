#pragma once

#include "base/random_source.hpp"
#include "publisher/bubblegui/bubble_events.hpp"
#include "publisher/bubblegui/geometry.hpp"
#include "publisher/bubblegui/support/update_delays.hpp"

namespace bubblegui {

class Scenegraph;
struct GuiResources;

/// What the nodes and states of one GUI share: its scene, drawing resources, notices, clock, chance and
/// screen. The
/// view controller makes it and outlives every node that holds it.
class BubbleContext {
public:
    BubbleContext(Scenegraph& scene, GuiResources& resources, BubbleEvents& events, UpdateDelays& delays,
                  RandomSource& random, Point2f screenSize)
        : scene_(scene),
          resources_(resources),
          events_(events),
          delays_(delays),
          random_(random),
          screenSize_(screenSize) {}

    Scenegraph& GetScene() const { return scene_; }
    GuiResources& GetResources() const { return resources_; }
    BubbleEvents& GetEvents() const { return events_; }
    UpdateDelays& GetDelays() const { return delays_; }
    RandomSource& GetRandom() const { return random_; }
    /// W x H in points: the game's landscape screen, never turned.
    Point2f GetScreenSize() const { return screenSize_; }

private:
    Scenegraph& scene_;
    GuiResources& resources_;
    BubbleEvents& events_;
    UpdateDelays& delays_;
    RandomSource& random_;
    Point2f screenSize_;
};

}  // namespace bubblegui
