#pragma once

#include "levelgen/paint/brush.hpp"

namespace levelgen {

/// How dark the shadows of solid things are.
inline constexpr double kShadowOpacity = 0.3;

/// Draws a figure whose points are already where they belong.
void PaintFigure(Brush& brush, const Figure& figure);

void PaintProp(Brush& brush, const PlacedProp& placed);
void PaintPropShadow(Brush& brush, const PlacedProp& placed);

}  // namespace levelgen
