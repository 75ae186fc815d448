#pragma once

#include "game/prelude.hpp"
#include "game/screens/popups/delayed_close_popup.hpp"

namespace game {

/// Points out the button that buys another life, with a copy of it in the very same place.
class LivesHintPopup : public DelayedClosePopup {
public:
    /// The top-left corner of the real button.
    LivesHintPopup(float x, float y);
};

}  // namespace game
