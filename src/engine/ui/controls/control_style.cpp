#include "engine/ui/controls/control_style.hpp"

#include <fmt/core.h>

#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"

namespace engine {

// Looks up an atlas region; an empty name returns before the atlas manager is needed, so callers
// can leave a picture out without a debug failure.
TextureRegionPtr FindRegion(std::string_view name) {
    if (name.empty()) return nullptr;
    TextureRegionPtr region = EngineServices::TextureAtlasManager->GetRegion(name);
    if (!region) DebugFail(fmt::format("No loaded atlas has the region '{}'", name));
    return region;
}

}  // namespace engine
