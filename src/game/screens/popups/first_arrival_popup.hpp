#pragma once

#include "game/prelude.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace game {

/// Welcomes back a player whose saved game is from before there were gems. It grants nothing.
class FirstArrivalPopup final : public DialogPopup {
public:
    FirstArrivalPopup();

    static bool IsWanted();
};

}  // namespace game
