#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/texture_region.hpp"
#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"
#include "framework/graphics/image.hpp"

namespace framework {
class GraphicsDevice;
}

namespace engine {

class ContentScope;

/// Serves whole textures as regions, and builds textures from pixels.
///
/// Pixels are premultiplied, top row first. A built texture is padded to powers of two, so use the region's
/// rectangle and not the texture's size; it belongs to its region and is not cached.
class TextureCache : public GameComponent {
public:
    static constexpr int kNoSizeLimit = std::numeric_limits<int>::max();

    TextureCache(Game& game, ContentScope& content);

    /// The name is a content path without suffix, in any case. Never null: throws `ContentLoadError`.
    TextureRegionPtr GetRegion(std::string_view name);
    void Unload(std::string_view name);
    void UnloadAll();

    void Dispose() override { UnloadAll(); }

    /// Scaled down when a side exceeds `maxSize`. Null when the pixels do not make a picture of that size.
    static TextureRegionPtr CreateRegion(GraphicsDevice& device, std::span<const Color> pixels, int width,
                                         int height, int maxSize = kNoSizeLimit);
    /// From any image file on disk. Null when it cannot be decoded.
    static TextureRegionPtr LoadRegionFromFile(GraphicsDevice& device, const std::filesystem::path& path,
                                               int maxSize = kNoSizeLimit);
    /// Copies an atlas region, without its trim, into a texture of the same density. Null for an unknown
    /// name.
    static TextureRegionPtr CopyRegionToTexture(GraphicsDevice& device, std::string_view regionName);

    static std::optional<Image> DecodeImageFile(const std::filesystem::path& path);

    /// The least power of two that is not below `n`; 0 for 0.
    static int NextPowerOfTwo(int n);
    /// Throws `std::out_of_range` when the area is not inside the source.
    static std::vector<Color> CopyRect(std::span<const Color> source, int sourceWidth, const Rectangle& area);
    /// When a side of `area` exceeds `maxSize`, disposes the texture and returns a scaled copy of that area,
    /// setting `area` to where the copy lies. Otherwise returns the texture.
    static std::shared_ptr<Texture2D> ShrinkToFit(std::shared_ptr<Texture2D> texture, Rectangle& area,
                                                  int maxSize);

private:
    ContentScope& content_;
    std::unordered_map<std::string, TextureRegionPtr> regions_;
};

}  // namespace engine
