#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace bake {

/// Premultiplied ARGB texels, and how many of them make one unit. Copies share their texels.
class Image {
public:
    /// A transparent image. The size is in texels.
    Image(int width = 0, int height = 0, double density = 1);

    int GetWidth() const { return cairo_image_surface_get_width(GetSurface()); }
    int GetHeight() const { return cairo_image_surface_get_height(GetSurface()); }
    double GetDensity() const { return density_; }
    cairo_surface_t* GetSurface() const { return surface_.get(); }

    std::uint32_t* GetRow(int y) const;
    /// 0 to 255; 0 outside the image.
    int GetAlpha(int x, int y) const;

private:
    std::shared_ptr<cairo_surface_t> surface_;
    double density_;
};

/// A Cairo context that draws on an image in units.
class Canvas {
public:
    explicit Canvas(const Image& image);

    operator cairo_t*() const { return context_.get(); }
    /// Paints another image at its size in units, with its top left corner at (x, y).
    void Draw(const Image& image, double x, double y) const;

private:
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context_;
};

/// Writes straight-alpha RGBA, or RGB when the image is opaque, with the density in a text chunk for the
/// game's loader.
void WritePng(const Image& image, const std::filesystem::path& path);
Image ReadPng(const std::filesystem::path& path);
/// Writes lossless WebP with straight alpha. The file keeps no density.
void WriteWebp(const Image& image, const std::filesystem::path& path);

}  // namespace bake
