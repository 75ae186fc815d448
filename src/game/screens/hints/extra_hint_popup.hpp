#pragma once

#include "game/prelude.hpp"
#include "game/screens/popups/delayed_close_popup.hpp"

namespace game {

/// Explains the life that is never lost. A tap closes it once the player has had time to read.
class ExtraHintPopup : public DelayedClosePopup {
public:
    /// The top-left corner of the real icon.
    ExtraHintPopup(float x, float y);
};

}  // namespace game
