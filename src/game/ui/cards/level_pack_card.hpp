#pragma once

#include "game/ui/buttons/styled_button.hpp"

namespace game {

/// How far the player has got with a pack of levels: perfect levels, stars and a percentage.
class LevelPackCard final : public StyledButton {
public:
    /// The range is inclusive.
    LevelPackCard(int firstLevel, int lastLevel, int packNumber);

private:
    void AddStatistics(int firstLevel, int lastLevel);
};

}  // namespace game
