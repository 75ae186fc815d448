#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/image.hpp"
#include "publisher/bubblegui/geometry.hpp"
#include "publisher/bubblegui/gl/gl_object.hpp"

namespace bubblegui {

enum class TextAlignment { Left = 0, Centre = 1, Right = 2 };

/// How a texture is uploaded.
struct TextureOptions {
    /// Four bits a channel: half the memory, at the cost of banding.
    bool reduceTo16Bits = false;
    /// Sides above it are refused; 0 asks GL.
    int maximumSide = 0;
    /// How finely texts are drawn; the screen's own density keeps them sharp.
    float pixelsPerPoint = 1;
};

/// One GL texture of premultiplied RGBA, made from a picture of the theme, a picture in memory or a text. The
/// first row of the picture is at texture coordinate t = 0. A picture that could not be had makes a texture
/// that is ready but empty: drawing with it must draw nothing, never an untextured square.
class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// `name` is "<file>.<type>" or "<file>" for a PNG, in the `images` folder of `bundle`. Nothing for an
    /// empty name or no bundle.
    static std::unique_ptr<Texture> FromImageFile(std::string_view name,
                                                  const std::optional<std::filesystem::path>& bundle,
                                                  const TextureOptions& options);
    /// A picture of the game's bundle, by its path there.
    static std::unique_ptr<Texture> FromImageFile(std::string_view name, const TextureOptions& options);
    static std::unique_ptr<Texture> FromImage(const Image& image, const TextureOptions& options);
    /// The text in the host's face, bold, in a box of `dimensions` points, in the middle from top to bottom
    /// and smaller until it fits. No colour is opaque black text on transparency. The texture has the
    /// options' pixels a point.
    static std::unique_ptr<Texture> FromString(std::string_view text, Point2f dimensions,
                                               TextAlignment alignment, float fontSize,
                                               std::optional<Colour4f> textColour,
                                               std::optional<Colour4f> backgroundColour,
                                               const TextureOptions& options);

    /// The picture `name` of a theme bundle, decoded; nothing (and a log line) when it is missing or broken.
    static std::optional<Image> ImageWithName(std::string_view name, const std::filesystem::path& bundle);
    /// The pixels as GL takes them: RGBA bytes, or with `reduceTo16Bits` one 16-bit value a pixel, red in the
    /// highest four bits and alpha in the lowest.
    static std::vector<std::uint8_t> PackPixels(const Image& image, bool reduceTo16Bits);
    /// Uploads the picture into a new texture with linear filters and clamped edges and no mipmaps. Empty
    /// (and a log line) when a side is 0 or above the limit.
    static GlObject CreateTextureWithImage(const Image& image, const TextureOptions& options);

    /// Binds it to unit 0; an empty texture binds nothing.
    void Use() const;
    /// Deletes the GL texture.
    void Shutdown() { texture_.Reset(); }

    bool IsReady() const { return ready_; }
    bool HasImage() const { return static_cast<bool>(texture_); }
    GLuint GetName() const { return texture_.Get(); }
    GLenum GetFormat() const { return GL_RGBA; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    static std::unique_ptr<Texture> Make(const std::optional<Image>& image, const TextureOptions& options);

    GlObject texture_;
    int width_ = 0;
    int height_ = 0;
    bool ready_ = false;
};

}  // namespace bubblegui
