/*
 * Keeps images in Cairo surfaces, lets callers draw on them in units, and converts them to and
 * from files. Cairo holds premultiplied 32-bit words while the files hold straight-alpha bytes, so
 * both writers pass their rows through `Unpremultiply`. They flush the surface before reading its
 * rows and build the whole file in memory before `WriteOutput` gets it. `WritePng` stores the
 * density as a text chunk, which `ReadPng` recovers through `FindDensity`.
 */
#include "bake/core/image.hpp"

#include <fmt/format.h>
#include <png.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bake/core/source_error.hpp"
#include "bake/core/source_files.hpp"

namespace bake {
namespace {

// Shared by the writer and the reader. A PNG without this key is read with density 1.
constexpr const char* kDensityKey = "density";
/// The bundle is baked on the player's machine and never downloaded, so speed matters more than size.
constexpr int kCompressionLevel = 2;

// Alpha is the top byte of a texel. An image without texels counts as opaque.
bool IsOpaque(const Image& image) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        const std::uint32_t* row = image.GetRow(y);
        if (std::any_of(row, row + image.GetWidth(),
                        [](std::uint32_t texel) { return texel >> 24 != 255; })) {
            return false;
        }
    }
    return true;
}

// `out` needs room for 4 bytes per texel with alpha and 3 without. The shifts 16, 8 and 0 give
// red, green and blue in that order, whatever the machine's byte order.
void Unpremultiply(const std::uint32_t* texels, int count, bool withAlpha, png_byte* out) {
    for (const std::uint32_t* texel = texels; texel != texels + count; ++texel) {
        const std::uint32_t alpha = *texel >> 24;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const std::uint32_t part = *texel >> shift & 0xFF;
            // Full alpha leaves nothing to undo, and zero alpha would divide by zero. Otherwise
            // the division rounds to nearest: a part of 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            const bool exact = alpha == 255 || alpha == 0;
            *out++ = static_cast<png_byte>(exact ? part : std::min(255u, (part * 255 + alpha / 2) / alpha));
        }
        if (withAlpha) *out++ = static_cast<png_byte>(alpha);
    }
}

/// libpng's writer, collecting the file in memory.
struct PngWriter {
    PngWriter() {
        png_set_write_fn(png, &bytes, Append, [](png_structp) {});
        png_set_compression_level(png, kCompressionLevel);
        // One fixed filter saves libpng from trying several on each row.
        png_set_filter(png, 0, PNG_FILTER_UP);
    }
    // libpng keeps the address of `bytes`, which a copy would not share.
    PngWriter(const PngWriter&) = delete;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }

    static void Append(png_structp writer, png_bytep data, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), size);
    }
    // libpng requires that its error handler never returns. The exception unwinds through the
    // caller, whose `PngWriter` then frees the structures.
    static void Fail(png_structp, png_const_charp message) { throw std::runtime_error(message); }

    // Must stay declared before `info`, which is created from it.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
};

double FindDensity(const std::string& png) {
    const std::string marker = std::string("tEXt") + kDensityKey + '\0';
    const std::size_t at = png.find(marker);
    if (at == std::string::npos) return 1;
    // A chunk starts with its length in four bytes, the highest first, followed by its type. The
    // byte before the type is therefore the whole length as long as the chunk is shorter than 256
    // bytes.
    const std::size_t chunkLength = static_cast<unsigned char>(png[at - 1]);
    // The length leaves out the 4 bytes of the type, but the marker includes them. For the density
    // "2" the chunk holds 7 + 1 + 1 = 9 bytes and the marker 12, so 9 + 4 - 12 = 1 character is
    // read.
    return std::atof(png.substr(at + marker.size(), chunkLength + 4 - marker.size()).c_str());
}

}  // namespace

Image::Image(int width, int height, double density)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      density_(density) {
    // Cairo reports failure through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(GetSurface()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot make an image of {} x {} texels", width, height));
    }
}

std::uint32_t* Image::GetRow(int y) const {
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(GetSurface());
    // The stride counts bytes, so it is added before the cast. `y` is not checked, and writing to
    // the row changes every copy of the image.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(GetSurface()) + y * stride);
}

int Image::GetAlpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
    return static_cast<int>(GetRow(y)[x] >> 24);
}

Canvas::Canvas(const Image& image) : context_(cairo_create(image.GetSurface()), cairo_destroy) {
    cairo_surface_mark_dirty(image.GetSurface());  // its rows may have been written directly
    // From here on coordinates are units: at density 2, a width of 10 covers 20 texels.
    cairo_scale(*this, image.GetDensity(), image.GetDensity());
}

void Canvas::Draw(const Image& image, double x, double y) const {
    cairo_save(*this);
    cairo_translate(*this, x, y);
    // Undoes the source's own density, so 100 texels at density 2 cover 50 units, whatever the
    // density of the target.
    cairo_scale(*this, 1 / image.GetDensity(), 1 / image.GetDensity());
    cairo_set_source_surface(*this, image.GetSurface(), 0, 0);
    cairo_paint(*this);
    cairo_restore(*this);
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    // Finishes any pending drawing, so that the rows read below are up to date.
    cairo_surface_flush(image.GetSurface());
    const bool withAlpha = !IsOpaque(image);
    PngWriter writer;
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(image.GetWidth()),
                 static_cast<png_uint_32>(image.GetHeight()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    // libpng takes these as pointers to mutable characters, hence the local strings.
    std::string key = kDensityKey;
    std::string density = fmt::format("{}", image.GetDensity());
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key.data();
    text.text = density.data();
    // Has to precede `png_write_info`, which puts the chunk ahead of the image data.
    png_set_text(writer.png, writer.info, &text, 1);
    png_write_info(writer.png, writer.info);

    // Sized for RGBA; an opaque image fills only three quarters of it.
    std::vector<png_byte> row(static_cast<std::size_t>(image.GetWidth()) * 4);
    for (int y = 0; y < image.GetHeight(); ++y) {
        Unpremultiply(image.GetRow(y), image.GetWidth(), withAlpha, row.data());
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, nullptr);
    WriteOutput(path, writer.bytes);
}

void WriteWebp(const Image& image, const std::filesystem::path& path) {
    cairo_surface_flush(image.GetSurface());
    const int width = image.GetWidth();
    // Rows are packed without Cairo's padding, which is why the encoder gets a stride of `width *
    // 4`.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * 4 * image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y) {
        Unpremultiply(image.GetRow(y), width, true,
                      texels.data() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    std::uint8_t* output = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(texels.data(), width, image.GetHeight(), width * 4, &output);
    // Takes over the encoder's buffer before the size check, so it is freed on every way out.
    const std::unique_ptr<std::uint8_t, void (*)(void*)> owned(output, WebPFree);
    if (size == 0) throw SourceError({path}, "cannot be written as WebP");
    WriteOutput(path, std::string(reinterpret_cast<const char*>(output), size));
}

Image ReadPng(const std::filesystem::path& path) {
    const double density = FindDensity(ReadSource(path));
    const std::shared_ptr<cairo_surface_t> file(cairo_image_surface_create_from_png(path.c_str()),
                                                cairo_surface_destroy);
    if (cairo_surface_status(file.get()) != CAIRO_STATUS_SUCCESS)
        throw SourceError({path}, "is not a PNG image");
    // Cairo may load an opaque PNG in a format without alpha, so the texels are painted into a
    // fresh ARGB image, the layout that `GetRow` and `GetAlpha` rely on.
    Image image(cairo_image_surface_get_width(file.get()), cairo_image_surface_get_height(file.get()),
                density);
    const Canvas canvas(image);
    // Drops the density scale that `Canvas` sets, so that texels are copied one to one.
    cairo_identity_matrix(canvas);
    cairo_set_source_surface(canvas, file.get(), 0, 0);
    cairo_paint(canvas);
    return image;
}

}  // namespace bake

#ifdef __SANITIZE_ADDRESS__
// These libraries keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:librsvg\nleak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libcairo\nleak:libpixman\n";
}
#endif
