#pragma once

#include <string_view>

#include "game/prelude.hpp"

namespace game {

/// The texture atlases that the menu and the scenes around it load.
struct Atlases {
    static constexpr const char* kShared = "shared";  ///< never unloaded
    static constexpr const char* kSplash = "splash";
    static constexpr const char* kMenu = "menu";
    static constexpr const char* kAlbum = "album";  ///< large, so loaded when first needed

    static void Load(std::string_view name);
    /// Lazily: the atlas goes when the next atlas that is not loaded comes, so that one level after another
    /// keeps the level's atlases.
    static void Unload(std::string_view name);
};

}  // namespace game
