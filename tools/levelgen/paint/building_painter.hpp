#pragma once

#include "levelgen/paint/brush.hpp"

namespace levelgen {

/// Draws a building's awning, roof and sign, but not its shadow.
void PaintBuilding(Brush& brush, const Building& building, Setting setting);

}  // namespace levelgen
