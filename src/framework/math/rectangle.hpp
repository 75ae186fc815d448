/*
 * Integer rectangle whose tests all follow from half-open edges: the left and top pixels belong to
 * it, while GetRight and GetBottom name the first ones beyond.
 */
#pragma once

#include "framework/math/point.hpp"

namespace framework {

/// A rectangle of whole pixels. The right and bottom edges are outside it.
struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int GetLeft() const { return x; }
    constexpr int GetTop() const { return y; }
    constexpr int GetRight() const { return x + width; }
    constexpr int GetBottom() const { return y + height; }
    constexpr Point GetLocation() const { return {x, y}; }
    constexpr Point GetSize() const { return {width, height}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    // With x = 0 and width = 10, columns 0 to 9 are inside and 10 is not.
    constexpr bool Contains(Point point) const {
        return point.x >= x && point.x < GetRight() && point.y >= y && point.y < GetBottom();
    }
    constexpr bool Contains(const Rectangle& other) const {
        // Compares the width with the room left after other.x: starting at 4 in a width of 10, up
        // to 6 fits.
        return other.x >= x && other.y >= y && other.width <= GetRight() - other.x &&
               other.height <= GetBottom() - other.y;
    }
    // The comparisons are strict, so rectangles that merely share an edge do not intersect.
    constexpr bool Intersects(const Rectangle& other) const {
        return other.x < GetRight() && x < other.GetRight() && other.y < GetBottom() && y < other.GetBottom();
    }

    constexpr bool operator==(const Rectangle&) const = default;
};

}  // namespace framework
