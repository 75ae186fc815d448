#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/texture_region.hpp"
#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

class ITextureSource;

/// Reads texture atlases and finds their regions by name. All atlases share one set of names: a name loaded
/// again replaces the earlier region.
class TextureAtlasManager : public GameComponent {
public:
    TextureAtlasManager(Game& game, ITextureSource& content);

    /// The name is without extension, in any case. Null when no loaded atlas has it.
    TextureRegionPtr GetRegion(std::string_view name) const;

    /// Adds the regions of an atlas file (see `AtlasPath`), skipping incomplete entries.
    /// Throws `ContentLoadError`.
    void LoadAtlas(std::string_view file);
    /// Removes the file's regions and frees its textures; whatever still shows them draws nothing.
    void UnloadAtlas(std::string_view file);
    /// Unloads the atlas lazily: it stays resident until an atlas that is not loaded is loaded, which unloads
    /// every released atlas first. Loading it again in the meantime costs nothing, so a scene that follows
    /// another with the same pictures does not decode them again, and none holds its successor's beside its
    /// own.
    void ReleaseAtlas(std::string_view file);

    /// The file of the atlas of that name: "menu" gives "atlases/menu.xml".
    static std::string AtlasPath(std::string_view atlasName);
    /// The asset that an entry's texture attribute names.
    static std::string TexturePath(std::string_view textureName);
    /// The name under which an entry is found.
    static std::string RegionKey(std::string_view regionName);

private:
    ITextureSource& content_;
    std::unordered_map<std::string, TextureRegionPtr> regions_;
    /// Released atlases that are still loaded, by lower-case file name.
    std::vector<std::string> released_;
};

}  // namespace engine
