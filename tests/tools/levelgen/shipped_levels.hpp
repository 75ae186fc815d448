#pragma once

#include "levelgen/level/workshop.hpp"

namespace levelgen {

/// The project's own sources, read once for all tests.
inline const Workshop& GetShippedLevels() {
    static const Workshop workshop;
    return workshop;
}

}  // namespace levelgen
