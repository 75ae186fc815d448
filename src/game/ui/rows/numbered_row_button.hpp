#pragma once

#include "game/ui/rows/row_button.hpp"

namespace game {

/// The row of a level that has not been finished.
class NumberedRowButton final : public RowButton {
public:
    explicit NumberedRowButton(int levelNumber);
};

}  // namespace game
