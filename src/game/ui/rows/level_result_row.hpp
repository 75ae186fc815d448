#pragma once

#include "game/ui/rows/row_button.hpp"

namespace game {

class LevelRecord;

/// The row of a finished level, with its stars.
class LevelResultRow final : public RowButton {
public:
    explicit LevelResultRow(const LevelRecord& record);
};

}  // namespace game
