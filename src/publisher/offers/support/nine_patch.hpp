#pragma once

#include <optional>

#include "framework/graphics/image.hpp"
#include "host/views/box.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// A picture whose border keeps its size while the rest is stretched: the corners are drawn as they are,
/// the edges are stretched along themselves and the middle both ways.
struct NinePatchImage {
    Image image;
    /// In points.
    Insets caps;
};

/// The same border on all four sides. Null for no picture.
std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float insetSize);
/// `width` at the left and the right, `height` at the top and the bottom.
std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float width, float height);
std::optional<NinePatchImage> NinePatchImageFromImage(std::optional<Image> image, float top, float left,
                                                      float bottom, float right);

}  // namespace offers
