/*
 * Turns the entries of atlas files into regions in one map keyed by lower-case name, and takes
 * them out again. Loading reads the XML and fetches textures from the texture source; unloading
 * reads the same XML again, because the map does not record which file a region came from.
 * Releasing only puts the file on a list, which the next load either takes it off or works through
 * before reading anything new.
 */
#include "engine/content/texture_atlas_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "base/strings.hpp"
#include "engine/content/content_files.hpp"
#include "engine/content/content_format.hpp"
#include "engine/content/texture_source.hpp"
#include "engine/content/xml_attribute_reader.hpp"

namespace engine {
namespace {

namespace atlas = format::atlas;
using XmlAttributeReader::TryReadInt;
using XmlAttributeReader::TryReadString;

struct EntryNames {
    std::string key;
    std::string texturePath;
};

std::optional<EntryNames> ReadNames(pugi::xml_node entry) {
    std::string name;
    std::string texture;
    if (!TryReadString(entry, atlas::kName, name) || !TryReadString(entry, atlas::kTexture, texture))
        return {};
    return EntryNames{TextureAtlasManager::RegionKey(name), TextureAtlasManager::TexturePath(texture)};
}

std::optional<Rectangle> ReadSource(pugi::xml_node entry) {
    Rectangle source;
    // The reads stop at the first missing attribute and may leave the rectangle half filled, so it
    // counts only when all four succeed.
    const bool complete = TryReadInt(entry, atlas::kX, source.x) && TryReadInt(entry, atlas::kY, source.y) &&
                          TryReadInt(entry, atlas::kWidth, source.width) &&
                          TryReadInt(entry, atlas::kHeight, source.height);
    return complete ? std::optional(source) : std::nullopt;
}

int ReadOr(pugi::xml_node entry, const char* name, int fallback) {
    int value = 0;
    return TryReadInt(entry, name, value) ? value : fallback;
}

}  // namespace

TextureAtlasManager::TextureAtlasManager(Game& game, ITextureSource& content)
    : GameComponent(game), content_(content) {
    SetEnabled(false);
}

TextureRegionPtr TextureAtlasManager::GetRegion(std::string_view name) const {
    const auto found = regions_.find(ToLower(name));
    return found == regions_.end() ? nullptr : found->second;
}

void TextureAtlasManager::LoadAtlas(std::string_view file) {
    const std::string key = ToLower(file);
    // A released atlas still has its regions and textures, so taking it off the list is enough.
    // With A and B released, loading A keeps A and leaves B waiting.
    if (std::erase(released_, key) > 0) return;
    // The list is swapped for an empty one first, because UnloadAtlas erases from released_ and
    // would otherwise change the vector being looped over.
    for (const std::string& released : std::exchange(released_, {})) UnloadAtlas(released);
    ContentFiles::ReadXml(file, [this](pugi::xml_node root) {
        for (const pugi::xml_node entry : root.children(atlas::kEntry)) {
            const std::optional<EntryNames> names = ReadNames(entry);
            const std::optional<Rectangle> source = ReadSource(entry);
            if (!names || !source) continue;

            const Point trim{ReadOr(entry, atlas::kTrimX, 0), ReadOr(entry, atlas::kTrimY, 0)};
            // Without these attributes the image counts as untrimmed: its full size is the
            // source's size and the trim is zero.
            const Point untrimmedSize{ReadOr(entry, atlas::kUntrimmedWidth, source->width),
                                      ReadOr(entry, atlas::kUntrimmedHeight, source->height)};
            auto region = std::make_shared<TextureRegion>(content_.LoadTexture(names->texturePath), *source,
                                                          trim, untrimmedSize);
            // The file gives the opaque area relative to the source's corner, the region wants it
            // in texture units: source x 100 and opaque x 4 make 104. A missing width or height
            // becomes 0 and leaves the area empty.
            region->SetOpaqueArea(
                {source->x + ReadOr(entry, atlas::kOpaqueX, 0), source->y + ReadOr(entry, atlas::kOpaqueY, 0),
                 ReadOr(entry, atlas::kOpaqueWidth, 0), ReadOr(entry, atlas::kOpaqueHeight, 0)});
            region->SetClearCorner(ReadOr(entry, atlas::kClearCorner, 0));
            regions_.insert_or_assign(names->key, std::move(region));
        }
    });
}

void TextureAtlasManager::UnloadAtlas(std::string_view file) {
    // Also covers a direct call for a released atlas, which the next load would otherwise unload a
    // second time.
    std::erase(released_, ToLower(file));
    // Many entries can share a texture, so the paths are gathered in lower case and each is
    // unloaded once, after the regions are gone from the map.
    std::set<std::string> texturePaths;
    ContentFiles::ReadXml(file, [&](pugi::xml_node root) {
        for (const pugi::xml_node entry : root.children(atlas::kEntry)) {
            const std::optional<EntryNames> names = ReadNames(entry);
            if (!names) continue;
            regions_.erase(names->key);
            texturePaths.insert(ToLower(names->texturePath));
        }
    });
    for (const std::string& path : texturePaths) content_.UnloadTexture(path);
}

void TextureAtlasManager::ReleaseAtlas(std::string_view file) {
    std::string key = ToLower(file);
    // A repeated release adds nothing, so each file is listed, and later unloaded, once.
    if (std::ranges::find(released_, key) == released_.end()) released_.push_back(std::move(key));
}

std::string TextureAtlasManager::AtlasPath(std::string_view atlasName) {
    return fmt::format("{}{}{}", atlas::kFolder, ToLower(atlasName), format::kXmlSuffix);
}

std::string TextureAtlasManager::TexturePath(std::string_view textureName) {
    return fmt::format("{}{}", atlas::kFolder, ContentFiles::WithoutExtension(textureName));
}

std::string TextureAtlasManager::RegionKey(std::string_view regionName) {
    return ToLower(ContentFiles::WithoutExtension(regionName));
}

}  // namespace engine
