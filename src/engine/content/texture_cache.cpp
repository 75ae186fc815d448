/*
 * Keeps one region for each whole texture loaded by name, and separately builds textures from raw
 * pixels, image files or atlas regions. The built ones pass through a common path: the pixels go
 * into the top left corner of a texture padded to powers of two, and a region that owns the
 * texture marks the used part. They never enter the map, so UnloadAll does not reach them and
 * their holder has to dispose the region. Oversized pictures are redrawn smaller on the graphics
 * device before the region is made.
 */
#include "engine/content/texture_cache.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/files.hpp"
#include "base/strings.hpp"
#include "engine/content/content_scope.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/render_target_2d.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {
namespace {

// Pads each side on its own: 300 by 100 pixels go into a 512 by 128 texture. The size is in
// pixels, whatever the density, and only that part is filled.
std::shared_ptr<Texture2D> CreatePaddedTexture(GraphicsDevice& device, std::span<const Color> pixels,
                                               Point size, float density) {
    auto texture = std::make_shared<Texture2D>(device, TextureCache::NextPowerOfTwo(size.x),
                                               TextureCache::NextPowerOfTwo(size.y), density);
    texture->SetData({0, 0, size.x, size.y}, pixels);
    return texture;
}

// Nothing else here keeps track of the texture, so the region is made its owner and disposing the
// region frees it.
TextureRegionPtr CreateOwningRegion(std::shared_ptr<Texture2D> texture, const Rectangle& area) {
    auto region = std::make_shared<TextureRegion>(std::move(texture), area);
    region->SetOwnsTexture(true);
    return region;
}

// Rounds the edges and derives the size from them, so that neighbouring areas still meet without a
// gap or overlap. At density 1.5 the units from 1 to 2 become texels 2 to 3, and those from 2 to 3
// become texels 3 to 5.
Rectangle ToTexels(const Rectangle& area, float density) {
    const auto scaled = [density](int units) { return static_cast<int>(std::lround(units * density)); };
    const int left = scaled(area.x);
    const int top = scaled(area.y);
    return {left, top, scaled(area.GetRight()) - left, scaled(area.GetBottom()) - top};
}

}  // namespace

TextureCache::TextureCache(Game& game, ContentScope& content) : GameComponent(game), content_(content) {
    SetEnabled(false);
}

TextureRegionPtr TextureCache::GetRegion(std::string_view name) {
    const std::string key = ToLower(name);
    auto found = regions_.find(key);
    if (found == regions_.end()) {
        // The texture is loaded before the entry is added, so a load that throws leaves no empty
        // region in the map.
        found = regions_.emplace(key, std::make_shared<TextureRegion>(content_.LoadTexture(key))).first;
    }
    return found->second;
}

void TextureCache::Unload(std::string_view name) {
    content_.UnloadTexture(name);
    regions_.erase(ToLower(name));
}

void TextureCache::UnloadAll() {
    // The keys are the lower-case names that GetRegion loaded the textures under, so they serve to
    // unload them too.
    for (const auto& [key, region] : regions_) content_.UnloadTexture(key);
    regions_.clear();
}

TextureRegionPtr TextureCache::CreateRegion(GraphicsDevice& device, std::span<const Color> pixels, int width,
                                            int height, int maxSize) {
    // Rejecting a maxSize of 0 or less here also keeps ShrinkToFit from dividing by zero.
    if (pixels.empty() || width <= 0 || height <= 0 || maxSize <= 0) {
        DebugFail("A texture needs pixels and a size");
        return nullptr;
    }
    // Both sides are widened before multiplying, so that large ones do not overflow int.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        DebugFail("The number of pixels does not fit the texture's size");
        return nullptr;
    }

    Rectangle area{0, 0, width, height};
    // ShrinkToFit may change the area, so the region has to be made from it afterwards.
    auto texture = ShrinkToFit(CreatePaddedTexture(device, pixels, area.GetSize(), 1), area, maxSize);
    return CreateOwningRegion(std::move(texture), area);
}

TextureRegionPtr TextureCache::LoadRegionFromFile(GraphicsDevice& device, const std::filesystem::path& path,
                                                  int maxSize) {
    // A file that cannot be read or decoded becomes an empty image, which CreateRegion turns into
    // null.
    const Image image = DecodeImageFile(path).value_or(Image());
    return CreateRegion(device, image.pixels, image.width, image.height, maxSize);
}

TextureRegionPtr TextureCache::CopyRegionToTexture(GraphicsDevice& device, std::string_view regionName) {
    const TextureRegionPtr region = EngineServices::TextureAtlasManager->GetRegion(regionName);
    if (!region) {
        DebugFail("There is no region to copy named " + std::string(regionName));
        return nullptr;
    }

    const Texture2D& atlas = *region->GetTexture();
    const Rectangle& source = region->GetSourceRectangle();
    const Rectangle texels = ToTexels(source, atlas.GetDensity());
    const std::vector<Color> pixels = CopyRect(atlas.GetData(), atlas.GetPixelWidth(), texels);
    // The copy is measured in texels but the region in units. At density 2 a source 10 units wide
    // copies 20 texels into a texture 32 wide, and the region still says 10.
    return CreateOwningRegion(CreatePaddedTexture(device, pixels, texels.GetSize(), atlas.GetDensity()),
                              {0, 0, source.width, source.height});
}

std::optional<Image> TextureCache::DecodeImageFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFile(path);
    return bytes ? DecodeImage(*bytes) : std::nullopt;
}

int TextureCache::NextPowerOfTwo(int n) {
    // 5 gives 8, while 8 stays 8; zero and negative numbers give 0.
    return n <= 0 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(n)));
}

std::vector<Color> TextureCache::CopyRect(std::span<const Color> source, int sourceWidth,
                                          const Rectangle& area) {
    // The height follows from the number of pixels; a width of zero gives height 0 instead of a
    // division by zero.
    const int sourceHeight = sourceWidth > 0 ? static_cast<int>(source.size()) / sourceWidth : 0;
    if (area.width < 0 || area.height < 0 || !Rectangle{0, 0, sourceWidth, sourceHeight}.Contains(area)) {
        throw std::out_of_range("the area to copy is not inside the picture");
    }

    std::vector<Color> copy;
    copy.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = area.y; y < area.GetBottom(); ++y) {
        // Rows lie one after another, so in a picture 4 wide the row that starts at x 1, y 2
        // begins at index 9.
        const auto row = source.subspan(static_cast<std::size_t>(y) * sourceWidth + area.x, area.width);
        copy.insert(copy.end(), row.begin(), row.end());
    }
    return copy;
}

std::shared_ptr<Texture2D> TextureCache::ShrinkToFit(std::shared_ptr<Texture2D> texture, Rectangle& area,
                                                     int maxSize) {
    const int longestSide = std::max(area.width, area.height);
    if (longestSide <= maxSize) return texture;

    // One factor for both sides keeps the proportions: 300 by 100 with a limit of 128 gives 2.34
    // and a result of 128 by 43. A very thin side is held at 1 so that it does not vanish.
    const float scale = static_cast<float>(longestSide) / static_cast<float>(maxSize);
    const auto shrink = [scale](int side) {
        return std::max(1, static_cast<int>(std::nearbyint(side / scale)));
    };
    const Rectangle shrunk{0, 0, shrink(area.width), shrink(area.height)};

    GraphicsDevice& device = texture->GetGraphicsDevice();
    auto target =
        std::make_shared<RenderTarget2D>(device, NextPowerOfTwo(shrunk.width), NextPowerOfTwo(shrunk.height));
    device.SetRenderTarget(target.get());
    device.Clear(Color::Transparent);
    SpriteBatch batch(device);
    batch.Begin();
    batch.Draw(*texture, shrunk, area);
    batch.End();
    device.SetRenderTarget(nullptr);

    // The old texture is the source of the drawing, so it may go only after the batch has ended.
    texture->Dispose();
    area = shrunk;
    return target;
}

}  // namespace engine
