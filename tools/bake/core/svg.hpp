#pragma once

#include <string>

#include "bake/core/image.hpp"
#include "bake/core/picture.hpp"

namespace bake {

/// Renders a plain SVG document, whose width and height are units. Throws `std::runtime_error` for a bad one.
Image RenderSvg(const std::string& svg, double density = kDefaultDensity);
/// Renders a picture; a failure is reported at the picture's place in its source.
Image Render(const Picture& picture);

}  // namespace bake
