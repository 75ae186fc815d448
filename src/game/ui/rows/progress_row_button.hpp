#pragma once

#include "game/ui/rows/row_button.hpp"

namespace game {

class RequirementLevelPack;

/// The row of a pack that is still locked, with what it takes to open it.
class ProgressRowButton final : public RowButton {
public:
    explicit ProgressRowButton(const RequirementLevelPack& record);
};

}  // namespace game
