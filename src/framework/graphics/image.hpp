#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/math/color.hpp"
#include "framework/math/point.hpp"

namespace framework {

/// Pixels in memory: premultiplied alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    /// Pixels per unit of the game's coordinates.
    float density = 1;

    Image() = default;
    Image(int newWidth, int newHeight, Color fill = Color::Transparent)
        : width(newWidth), height(newHeight), pixels(static_cast<std::size_t>(newWidth) * newHeight, fill) {}

    Color& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// What an image file says about itself, without being decoded.
struct ImageHeader {
    Point size;
    /// From a PNG's text chunk "density".
    float density = 1;
};

inline constexpr int kMaxImageSide = 8192;

/// Nothing when the bytes are neither a whole PNG file nor a JPEG file.
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

/// Decodes a PNG or JPEG file. Safe on downloads: the size is checked before any pixel is allocated.
/// Nothing (and a log line) for anything else, a damaged file or a side above the limit.
std::optional<Image> DecodeImage(std::string_view bytes, int maxSide = kMaxImageSide);

/// Decodes as DecodeImage does, but lends the premultiplied pixels, rows from the top without padding, to
/// `use` in the decoder's own buffer, which it may change: a texture made from them needs no second copy of
/// the picture in memory. The bytes are read no more by then, and `use` may free them. False when DecodeImage
/// would give nothing.
bool DecodeImage(std::string_view bytes, const std::function<void(Color* pixels, Point size)>& use,
                 int maxSide = kMaxImageSide);

enum class StripDecode { Done, Stopped, Unsupported, Damaged };

/// Decodes a PNG file of 8-bit RGB or RGBA rows without interlacing a strip of rows at a time, so that no
/// whole picture need be held: `use` gets the premultiplied pixels of each strip, top strip first, with the
/// row where it starts, and stops the decoding by returning false. Unsupported, before any strip, for every
/// other file, which DecodeImage reads; Damaged, and a log line, when the file proves broken, perhaps after
/// some strips.
StripDecode DecodePngStrips(std::string_view bytes, int stripRows,
                            const std::function<bool(std::span<Color> pixels, int top)>& use);

/// The bytes of a PNG file that DecodeImage reads back, density included.
std::string EncodePng(const Image& image);

/// Writes a PNG file, making missing folders. Throws std::runtime_error.
void SavePng(const Image& image, const std::filesystem::path& file);

/// A bilinear resampling.
Image ResizeImage(const Image& image, Point size);

}  // namespace framework
