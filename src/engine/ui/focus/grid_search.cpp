/*
 * Finds the next focusable cell of a ragged grid in two passes. The first walks straight ahead
 * from the starting cell; the second walks the same cells again and searches sideways from each.
 * GridView treats short rows as padded with empty cells, so both walks can cross gaps and end at
 * the edge of the rectangle.
 */
#include "engine/ui/focus/grid_search.hpp"

#include <algorithm>

#include "engine/ui/ui_element.hpp"

namespace engine {
namespace {

GridOffset operator+(GridOffset a, GridOffset b) {
    return {a.column + b.column, a.row + b.row};
}

/// A ragged grid seen as a rectangle as wide as its longest row.
class GridView {
public:
    explicit GridView(const FocusGrid& grid) : grid_(grid) {
        for (const auto& row : grid) columns_ = std::max(columns_, static_cast<int>(row.size()));
    }

    bool Contains(GridOffset cell) const {
        return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < std::ssize(grid_);
    }

    /// Null unless the cell holds an element that can take the focus.
    UiElement* GetFocusable(GridOffset cell) const {
        // Contains checks against the longest row, so a shorter row needs its own length check
        // before it is indexed.
        if (!Contains(cell) || cell.column >= std::ssize(grid_[cell.row])) return nullptr;
        UiElement* element = grid_[cell.row][cell.column].Get();
        return element && element->IsVisible() && element->IsEnabled() ? element : nullptr;
    }

    GridOffset Locate(ElementRef element) const {
        // Without the test for null, a null element would match the first empty cell.
        for (int row = 0; element && row < std::ssize(grid_); ++row) {
            for (int column = 0; column < std::ssize(grid_[row]); ++column) {
                if (grid_[row][column].Get() == element.Get()) return {column, row};
            }
        }
        return {};
    }

private:
    const FocusGrid& grid_;
    int columns_ = 0;
};

/// Looks to both sides of a cell, nearest first. At equal distances the traveller's left wins.
UiElement* FindBeside(const GridView& grid, GridOffset centre, GridOffset direction) {
    // Quarter turns of the step, with rows growing downwards: moving right (1, 0) gives up (0, -1)
    // as left and down (0, 1) as right.
    const GridOffset toLeft{direction.row, -direction.column};
    const GridOffset toRight{-direction.row, direction.column};
    GridOffset left = centre + toLeft;
    GridOffset right = centre + toRight;
    // Goes on until both sides have left the grid; the side that leaves first just yields null.
    for (; grid.Contains(left) || grid.Contains(right); left = left + toLeft, right = right + toRight) {
        if (UiElement* element = grid.GetFocusable(left)) return element;
        if (UiElement* element = grid.GetFocusable(right)) return element;
    }
    return nullptr;
}

}  // namespace

UiElement* FindGridNeighbour(const FocusGrid& cells, ElementRef from, GridOffset direction) {
    // A zero step would never leave the grid, and the loops below would not end.
    if (direction.column == 0 && direction.row == 0) return nullptr;
    const GridView grid(cells);
    const GridOffset next = grid.Locate(from) + direction;
    for (GridOffset cell = next; grid.Contains(cell); cell = cell + direction) {
        if (UiElement* element = grid.GetFocusable(cell)) return element;
    }
    // With one cell in row 0 and three in row 1, moving right from (0, 0) finds nothing ahead,
    // then tries beside (1, 0) and reaches (1, 1).
    for (GridOffset cell = next; grid.Contains(cell); cell = cell + direction) {
        if (UiElement* element = FindBeside(grid, cell, direction)) return element;
    }
    return nullptr;
}

}  // namespace engine
