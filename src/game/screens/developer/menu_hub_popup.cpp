/*
 * Opens the developer tools from one list and tells the game manager when that list is shown or
 * hidden. The entries are settled at construction, including whether a race can be started. Popups
 * opened from here go through Open, which ties them to lifetime_.
 */
#include "game/screens/developer/menu_hub_popup.hpp"

#include <memory>
#include <vector>

#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "game/screens/developer/developer_tools_popup.hpp"
#include "game/screens/developer/progress_tools_popup.hpp"
#include "game/screens/developer/run_start_popup.hpp"
#include "game/screens/developer/tool_list_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

MenuHubPopup::MenuHubPopup() : ToolListPopup("MenuHubPopup", "Tools", 2, ListTools(this)) {
    lifetime_ += Shown.Subscribe([] { GameManager::Instance->SetMenuHubOpen(true); });
    lifetime_ += Hidden.Subscribe([] { GameManager::Instance->SetMenuHubOpen(false); });
}

// The flag is reset by hand because clearing lifetime_ has just removed the Hidden subscription
// that would do it.
void MenuHubPopup::Release() {
    lifetime_.Clear();
    GameManager::Instance->SetMenuHubOpen(false);
}

// Runs while the base class is still waiting to be constructed, so hub may only be stored in the
// handlers here and not used until an entry is chosen.
std::vector<ToolListPopup::Tool> MenuHubPopup::ListTools(MenuHubPopup* hub) {
    std::vector<Tool> tools = {
        {"Gallery",
         [hub] {
             hub->RequestClose();
             EngineServices::SceneManager->RequestSwitch(std::make_shared<PagedScene>(), true);
         }},
        {"Switches", [hub] { hub->Open(std::make_shared<DeveloperToolsPopup>()); }},
        {"Progress", [hub] { hub->Open(std::make_shared<ProgressToolsPopup>()); }},
    };
    // A race cannot be started from inside a level.
    if (MainGame::Instance->GetScenes().menu->IsActive()) {
        tools.push_back({"Start a race", [hub] { hub->Open(std::make_shared<RunStartPopup>()); }});
    }
    return tools;
}

void MenuHubPopup::Open(const std::shared_ptr<PopupBase>& popup) {
    lifetime_ += OpenPopup(popup);
}

}  // namespace game
