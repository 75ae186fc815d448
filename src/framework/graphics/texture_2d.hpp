#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/content/asset.hpp"
#include "framework/math/color.hpp"
#include "framework/math/rectangle.hpp"

namespace framework {

class GraphicsDevice;
struct Image;

/// A picture on the graphics device, with premultiplied alpha.
/// Its density is the number of texels to one unit. Sizes, source rectangles and origins are in units, so art
/// can be baked sharper without any number in the game changing; only SetData and GetData deal in texels.
class Texture2D : public Asset {
public:
    static constexpr const char* kFileSuffix = ".png";

    /// Starts transparent. Throws std::invalid_argument for a size that the device cannot hold.
    Texture2D(GraphicsDevice& device, int pixelWidth, int pixelHeight, float density = 1);
    Texture2D(GraphicsDevice& device, const Image& image);
    /// Throws ContentLoadError.
    Texture2D(GraphicsDevice& device, const std::filesystem::path& file);
    ~Texture2D() override;

    static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& file);

    int GetWidth() const { return size_.x; }
    int GetHeight() const { return size_.y; }
    Rectangle GetBounds() const { return {0, 0, size_.x, size_.y}; }
    int GetPixelWidth() const { return pixelSize_.x; }
    int GetPixelHeight() const { return pixelSize_.y; }
    float GetDensity() const { return density_; }
    GraphicsDevice& GetGraphicsDevice() const { return device_; }

    /// Rows from the top. Throws std::invalid_argument when the count or the area does not fit; SetData
    /// throws std::logic_error for a white picture (see IsWhiteOnly), whose texels only its file can change.
    void SetData(std::span<const Color> pixels);
    void SetData(const Rectangle& pixelArea, std::span<const Color> pixels);
    std::vector<Color> GetData() const;

    /// A picture file whose texels are all white, as a font's are, keeps only their opacity on the device.
    /// Known once the texture is on the device.
    bool IsWhiteOnly() const {
        GetHandle();
        return whiteOnly_;
    }

    void Dispose() override;
    bool IsDisposed() const { return handle_ == 0 && pendingFile_.empty(); }

    /// The GL name, 0 once disposed.
    unsigned GetHandle() const;

    /// Whether every texel is opaque, as far as the texture knows: what is drawn into it as a render target
    /// does not count. Such a texture can be drawn without blending when its tint is opaque.
    bool IsOpaque() const;
    /// Whether it is a single white texel, which tints nothing: what is drawn from it needs no texture.
    bool IsWhitePixel() const;

    /// Differs from that of every other texture, and changes whenever its texels may have: by SetData, by
    /// drawing into it as a render target (see MarkChanged) and by Dispose.
    std::uint64_t GetContentVersion() const { return contentVersion_; }
    void MarkChanged() { contentVersion_ = NextContentVersion(); }

protected:
    bool IsDeviceAlive() const { return !deviceAlive_.expired(); }

private:
    void SetSize(Point pixelSize, float density);
    static void SetFiltering();
    static std::uint64_t NextContentVersion();
    void Create(const Color* pixels) const;
    void CreateFromFile(const std::filesystem::path& file, std::string bytes) const;
    void CreateFromPixels(std::span<Color> pixels) const;
    bool CreateInStrips(const std::filesystem::path& file, std::string_view bytes) const;

    GraphicsDevice& device_;
    std::weak_ptr<const void> deviceAlive_;
    Point pixelSize_;
    Point size_;
    float density_ = 1;
    mutable unsigned handle_ = 0;
    mutable bool whiteOnly_ = false;
    /// Where a white picture's texels can be read again.
    mutable std::filesystem::path sourceFile_;
    mutable bool opaque_ = false;
    mutable bool whitePixel_ = false;
    /// The file whose decoding waits for the first use, when the device defers loads.
    mutable std::filesystem::path pendingFile_;
    std::uint64_t contentVersion_ = NextContentVersion();
};

}  // namespace framework
