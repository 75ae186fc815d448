/*
 * Gives GoogleTest readable text for colours, vectors and rectangles, and a colour comparison with
 * a tolerance that uses this text in its message. The printers stand in the types' own namespace
 * because GoogleTest finds PrintTo by argument-dependent lookup.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "framework/math/color.hpp"
#include "framework/math/rectangle.hpp"
#include "framework/math/vector2.hpp"

// How failed expectations show these types.
namespace framework {

// Unary plus turns a channel into an int; a byte-sized channel would otherwise print as a
// character.
inline void PrintTo(Color color, std::ostream* out) {
    *out << "Color(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

inline void PrintTo(Vector2 vector, std::ostream* out) {
    *out << "(" << vector.x << ", " << vector.y << ")";
}

inline void PrintTo(const Rectangle& area, std::ostream* out) {
    *out << area.width << "x" << area.height << " at (" << area.x << ", " << area.y << ")";
}

}  // namespace framework

namespace support {

/// Renderers may round each channel a little differently.
inline testing::AssertionResult IsNear(framework::Color actual, framework::Color expected,
                                       int tolerance = 2) {
    // Alpha counts like the others. With a tolerance of 2, 100 against 102 passes and 100 against
    // 103 fails.
    for (const int difference :
         {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a}) {
        if (std::abs(difference) > tolerance) {
            return testing::AssertionFailure()
                   << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace support
