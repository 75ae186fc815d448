/*
 * Turns an atlas name into its path for the engine's atlas manager, the same way for loading and
 * releasing, so one name always reaches one atlas.
 */
#include "game/screens/scenes/atlases.hpp"

#include <string_view>

#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"

namespace game {

void Atlases::Load(std::string_view name) {
    EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(name));
}

void Atlases::Unload(std::string_view name) {
    EngineServices::TextureAtlasManager->ReleaseAtlas(TextureAtlasManager::AtlasPath(name));
}

}  // namespace game
