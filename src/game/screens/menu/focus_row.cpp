/*
 * Moves the focus sideways within one row through a column number that it shares with other
 * holders. A sideways step writes the column; reading it never does.
 */
#include "game/screens/menu/focus_row.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/ui/style/placement.hpp"

namespace game {

FocusRow::FocusRow(Vector2 size, std::shared_ptr<int> column) : column_(std::move(column)) {
    SetSize(size);
}

void FocusRow::SetCells(std::vector<UiElementPtr> cells, float gap) {
    cells_ = std::move(cells);
    for (const UiElementPtr& cell : cells_) AddChild(cell);
    ArrangeRow(cells_, gap, TopLeft(0, 0));
}

int FocusRow::GetColumn() const {
    // With column 3 and two cells this gives 1, while the shared value stays 3 for longer rows. An
    // empty row gives -1.
    return std::min(*column_, static_cast<int>(cells_.size()) - 1);
}

bool FocusRow::HandleNavigation(int dx, int, int) {
    const int target = GetColumn() + dx;
    if (dx == 0 || target < 0 || target >= std::ssize(cells_)) return false;
    *column_ = target;
    return true;
}

UiElement* FocusRow::GetFocusedElement() {
    return cells_.empty() ? nullptr : cells_[GetColumn()].get();
}

}  // namespace game
