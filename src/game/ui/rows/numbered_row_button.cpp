/*
 * Builds a blue row whose title and name come from AddLevelTitle.
 */
#include "game/ui/rows/numbered_row_button.hpp"

namespace game {

NumberedRowButton::NumberedRowButton(int levelNumber)
    : RowButton(UiStyle::BlueRowColor, UiStyle::BlueRowPressedColor) {
    AddLevelTitle(levelNumber);
}

}  // namespace game
