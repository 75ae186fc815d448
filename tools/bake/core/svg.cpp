/*
 * Turns SVG text into pixels with librsvg. Document parses the text and learns its size in units,
 * MakeImage sizes an image from that and the density, and Draw paints the drawing onto the image's
 * canvas.
 */
#include "bake/core/svg.hpp"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace bake {
namespace {

// Takes ownership of the error; the message is copied before g_error_free releases it.
void ThrowIfSet(GError* error) {
    if (!error) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
}

/// A parsed SVG document.
class Document {
public:
    explicit Document(const std::string& svg) {
        GError* error = nullptr;
        handle_.reset(
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
        ThrowIfSet(error);
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &bounds_.width, &bounds_.height)) {
            throw std::runtime_error("the drawing has no width and height");
        }
    }

    Image MakeImage(double density) const {
        // A drawing of 33 by 20 units at density 1.5 becomes 50 by 30 texels, as 49.5 rounds up.
        return {static_cast<int>(std::lround(bounds_.width * density)),
                static_cast<int>(std::lround(bounds_.height * density)), density};
    }

    void Draw(cairo_t* context) const {
        GError* error = nullptr;
        // The viewport is in units, so any scale to texels must already be set on `context`.
        rsvg_handle_render_document(handle_.get(), context, &bounds_, &error);
        ThrowIfSet(error);
    }

private:
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle_{nullptr, g_object_unref};
    RsvgRectangle bounds_{};
};

}  // namespace

Image RenderSvg(const std::string& svg, double density) {
    const Document document(svg);
    Image image = document.MakeImage(density);
    document.Draw(Canvas(image));
    return image;
}

Image Render(const Picture& picture) {
    return Blaming([&] { return picture.where; }, [&] { return RenderSvg(picture.svg, picture.density); });
}

}  // namespace bake
