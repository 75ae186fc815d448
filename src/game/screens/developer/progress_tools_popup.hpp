#pragma once

#include <vector>

#include "game/prelude.hpp"
#include "game/screens/developer/tool_list_popup.hpp"

namespace game {

/// Lets a developer jump about in the career. Each change is saved, and the menu is built again.
class ProgressToolsPopup final : public ToolListPopup {
public:
    ProgressToolsPopup();

private:
    static std::vector<Tool> ListChanges();
};

}  // namespace game
