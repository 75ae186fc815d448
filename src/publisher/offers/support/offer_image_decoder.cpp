/*
 * Turns downloaded or stored bytes into images ready for drawing. WebP data passes through a
 * header check, a size check, decoding into the image's own pixels and premultiplying, in that
 * order, and a failure at any step ends in no image. Other formats are left to `DecodeImage`, with
 * the same limit on the sides.
 */
#include "publisher/offers/support/offer_image_decoder.hpp"

#include <webp/decode.h>

#include "base/files.hpp"
#include "base/log.hpp"

static_assert(sizeof(framework::Color) == 4, "pixels are decoded straight into the image");

namespace offers {

std::optional<Image> ImageWithWebPData(std::string_view bytes, int maxSide) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, bytes.size(), &width, &height) || width <= 0 || height <= 0) {
        LogWarning("[Rivave] A WebP picture cannot be read");
        return std::nullopt;
    }
    // Checked before the pixels are allocated. A side equal to the limit passes, so with 2048 the
    // largest picture takes 2048 * 2048 * 4 bytes, or 16 MiB.
    if (width > maxSide || height > maxSide) {
        LogWarning("[Rivave] A WebP picture of {}x{} is too big", width, height);
        return std::nullopt;
    }
    Image image(width, height);
    // In bytes, four to a pixel: a width of 100 gives 400. The type also keeps the buffer size
    // below from being multiplied as `int`.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    auto* pixels = reinterpret_cast<std::uint8_t*>(image.pixels.data());
    if (!WebPDecodeRGBAInto(data, bytes.size(), pixels, stride * static_cast<std::size_t>(height),
                            static_cast<int>(stride))) {
        LogWarning("[Rivave] A WebP picture is damaged");
        return std::nullopt;
    }
    // The decoder gives straight alpha; everything is drawn premultiplied.
    for (Color& pixel : image.pixels) pixel = Color::FromNonPremultiplied(pixel.r, pixel.g, pixel.b, pixel.a);
    return image;
}

std::optional<Image> ImageWithContentsOfWebPFile(const std::filesystem::path& path, int maxSide) {
    const auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return ImageWithWebPData(*bytes, maxSide);
}

std::shared_ptr<const Image> DecodeOfferImage(std::string_view bytes, std::string_view contentType) {
    // The content type alone decides, not the bytes. It is searched rather than compared, so
    // parameters after the type do no harm.
    std::optional<Image> image = contentType.find("webp") != std::string_view::npos
                                     ? ImageWithWebPData(bytes)
                                     : DecodeImage(bytes, kLargestOfferImageSide);
    if (!image) return nullptr;
    return std::make_shared<const Image>(std::move(*image));
}

}  // namespace offers
