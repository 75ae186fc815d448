#pragma once

#include "game/prelude.hpp"
#include "game/screens/popups/delayed_close_popup.hpp"

namespace game {

/// Points out the button that shows the way to the bay. A tap on its copy closes the hint.
class ControlHintPopup : public DelayedClosePopup {
public:
    /// The top-left corner of the real button.
    ControlHintPopup(float x, float y);
};

}  // namespace game
