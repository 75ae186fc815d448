/*
 * Lower-cases asset names before the game's content manager sees them, so "Logo" and "logo" share
 * one key.
 */
#include "engine/content/asset_cache.hpp"

#include "base/strings.hpp"
#include "framework/game/game.hpp"

namespace engine {

AssetCache::AssetCache(Game& game) : GameComponent(game), content_(game.GetContent()) {
    SetEnabled(false);
}

std::string AssetCache::ToKey(std::string_view name) {
    return ToLower(name);
}

}  // namespace engine
