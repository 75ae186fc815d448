/*
 * Fills a tool list with switches over global debug state. Each entry pairs an action that flips
 * its switch with a query that reports how it stands, and both go to the live value, so no copy
 * can fall out of step. The entries are made once, when the popup is constructed.
 */
#include "game/screens/developer/developer_tools_popup.hpp"

#include <vector>

#include "engine/core/engine_services.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/core/models/purchase_state.hpp"
#include "game/core/pacing/overlay_break.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/entities/traffic/traffic_sensing.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/physics_world_component.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/screens/developer/tool_list_popup.hpp"
#include "game/services/platform/platform_capabilities.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {

// ListSwitches runs before the base class is constructed, so it must stay static and touch no
// member.
DeveloperToolsPopup::DeveloperToolsPopup()
    : ToolListPopup("DeveloperToolsPopup", "Switches", 3, ListSwitches()) {}

std::vector<ToolListPopup::Tool> DeveloperToolsPopup::ListSwitches() {
    // The two handlers keep a reference to the variable and use it long after this call, so only
    // variables that outlive the popup may be passed, such as the statics below.
    const auto flag = [](const char* name, bool& value) {
        return Tool{name, [&value] { value = !value; }, [&value] { return value; }};
    };
    // These two states lie behind a getter and a setter, so flag cannot serve them. The action
    // sets the opposite of what the query says at that moment.
    const auto physicsViewIsOn = [] { return PhysicsWorldComponent::Instance->IsDebugViewEnabled(); };
    const auto frameRateIsOn = [] { return EngineServices::PerformanceOverlay->IsOverlayEnabled(); };
    return {
        {"Frame rate", [=] { EngineServices::PerformanceOverlay->SetOverlayEnabled(!frameRateIsOn()); },
         frameRateIsOn},
        flag("Double speed", LevelPlayState::DoubleStep),
        {"Physics view", [=] { PhysicsWorldComponent::Instance->SetDebugViewEnabled(!physicsViewIsOn()); },
         physicsViewIsOn},
        flag("Traffic", TrafficManager::TrafficEnabled),
        flag("Traffic sensors", TrafficSensing::DebugSensorFan),
        flag("Verbose log", DebugFlags::Verbose),
        flag("Free purchases", StoreManager::FreePurchases),
        flag("Feature toggle", PlatformCapabilities::FeatureToggle),
        flag("Force race mode", GameManager::ForceRunMode),
        flag("Force ad breaks", PacingService::ForceTestBreak),
        flag("Test banners", OverlayBreak::UseTestServer),
        flag("Arrangements", LayerSet::UseArrangements),
        flag("Force weekend", PurchaseState::ForceWeekend),
    };
}

}  // namespace game
