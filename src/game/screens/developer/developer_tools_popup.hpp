#pragma once

#include <vector>

#include "game/prelude.hpp"
#include "game/screens/developer/tool_list_popup.hpp"

namespace game {

/// The developer's switches. None of them is saved.
class DeveloperToolsPopup final : public ToolListPopup {
public:
    DeveloperToolsPopup();

private:
    static std::vector<Tool> ListSwitches();
};

}  // namespace game
