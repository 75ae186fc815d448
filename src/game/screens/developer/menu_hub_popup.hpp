#pragma once

#include "game/screens/popups/dialog_popup.hpp"

namespace game {

/// The way to the developer's tools and the gallery. Offer it only while DebugFlags::ToolsSwitch is on.
class MenuHubPopup final : public DialogPopup {
public:
    MenuHubPopup();

    /// Lets go of everything; the popup does nothing afterwards.
    void Release() { lifetime_.Clear(); }
};

}  // namespace game
