#pragma once

#include "engine/ui/focus/focus_roles.hpp"

namespace engine {

/// A cell of a focus grid or a step between cells. Rows grow downwards.
struct GridOffset {
    int column = 0;
    int row = 0;
};

/// The visible, enabled element that the focus reaches from `from` in a direction, or null. Straight ahead
/// wins; failing that, the nearest row or column in that direction is searched sideways. An element that is
/// not in the grid starts from its first cell.
UiElement* FindGridNeighbour(const FocusGrid& grid, ElementRef from, GridOffset direction);

}  // namespace engine
