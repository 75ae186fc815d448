#pragma once

#include "game/ui/rows/row_button.hpp"

namespace game {

struct PackLevelEntry;

/// The row that opens one level of a paid pack for watching a video.
class ClaimRowButton final : public RowButton {
public:
    explicit ClaimRowButton(const PackLevelEntry& record);
};

}  // namespace game
