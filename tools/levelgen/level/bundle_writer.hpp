#pragma once

#include "levelgen/level/workshop.hpp"

namespace levelgen {

/// Writes the maps' pictures, the decorations, the level files and the goals' index into the bundle, as far
/// as they are out of date. Returns how many files it wrote.
int WriteBundle(const Workshop& workshop);

}  // namespace levelgen
