#pragma once

#include "game/prelude.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace game {

/// All the ranks with the perfect levels that each takes, and how far the next one is.
class RankPopup final : public DialogPopup {
public:
    RankPopup();
};

}  // namespace game
