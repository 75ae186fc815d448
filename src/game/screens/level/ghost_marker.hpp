#pragma once

#include <memory>
#include <string_view>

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

    /// `offset` leads from the centre of the screen to the car. Both are in screen units. The arrow stands on
    /// the point of the screen's edge nearest to the car, whatever lies under it there.
    void PointAt(Vector2 offset, float carSize);

private:
    std::shared_ptr<ImageElement> arrow_;
    /// Carries the name, so that it reads on any ground.
    std::shared_ptr<NinePatchPanel> plate_;
    std::shared_ptr<Label> name_;
};

}  // namespace game
