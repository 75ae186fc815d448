#pragma once

#include <memory>
#include <vector>

#include "game/prelude.hpp"
#include "game/screens/developer/tool_list_popup.hpp"

namespace game {

class PopupBase;

/// The way to the developer's tools and the gallery. Offer it only while DebugFlags::ToolsSwitch is on.
class MenuHubPopup final : public ToolListPopup {
public:
    MenuHubPopup();

    /// Lets go of everything; the popup does nothing afterwards.
    void Release();

private:
    static std::vector<Tool> ListTools(MenuHubPopup* hub);
    void Open(const std::shared_ptr<PopupBase>& popup);
};

}  // namespace game
