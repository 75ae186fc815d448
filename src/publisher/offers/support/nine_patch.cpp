/*
 * Pairs a picture with the widths of its fixed border; the shorter forms only arrange their
 * arguments and pass the picture on to the last one, which handles a missing picture.
 */
#include "publisher/offers/support/nine_patch.hpp"

namespace offers {

std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float insetSize) {
    return NinePatchImageFromImage(std::move(image), insetSize, insetSize, insetSize, insetSize);
}

std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float width, float height) {
    // The order changes here, from width first to top first: 6 and 10 give 10 at the top and
    // bottom, 6 at the sides.
    return NinePatchImageFromImage(std::move(image), height, width, height, width);
}

std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float top, float left,
                                                      float bottom, float right) {
    if (!image) return std::nullopt;
    return NinePatchImage{std::move(*image), {.top = top, .left = left, .bottom = bottom, .right = right}};
}

}  // namespace offers
