#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/geometry/rectangle_f.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
class Label;
class NinePatchPanel;
}  // namespace engine

namespace game {

/// An arrow at the edge of the screen that points at the opponent's car while it is out of sight, with the
/// opponent's name on a plate beside it. It covers the screen and takes no input.
class GhostMarker : public UiElement {
public:
    /// A long name is cut short and an empty one replaced.
    explicit GhostMarker(std::string_view opponentName);

    /// `offset` leads from the centre of the screen to the car. Both are in screen units. Where the arrow or
    /// the name would cover one of the `keepClear` areas (on-screen controls, in screen units), both slide
    /// along the edge to the nearest place past it, or stand beside the controls where the edge has no room.
    void PointAt(Vector2 offset, float carSize, std::span<const RectangleF> keepClear = {});

    /// What the arrow and the name plate cover, in screen units.
    RectangleF GetCoveredArea() const;

private:
    void SlidePast(std::span<const RectangleF> keepClear, bool alongY);

    std::shared_ptr<ImageElement> arrow_;
    /// Carries the name, so that it reads on any ground.
    std::shared_ptr<NinePatchPanel> plate_;
    std::shared_ptr<Label> name_;
};

}  // namespace game
