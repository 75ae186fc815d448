#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "engine/prelude.hpp"
#include "framework/math/matrix.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

/// An axis-aligned rectangle given by its four edges, not by position and size.
/// Nothing keeps the edges ordered: a rectangle of negative width can exist.
struct RectangleF {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// No area: (0, 0, 0, 0).
    static const RectangleF Empty;
    /// The whole plane. Its edges are half the largest float, so its width is finite; its area is not.
    static const RectangleF Infinite;

    constexpr RectangleF() = default;
    constexpr RectangleF(float leftEdge, float topEdge, float rightEdge, float bottomEdge)
        : left(leftEdge), top(topEdge), right(rightEdge), bottom(bottomEdge) {}
    explicit RectangleF(Vector2 point) : RectangleF(point.x, point.y, point.x, point.y) {}
    RectangleF(Vector2 position, Vector2 size)
        : RectangleF(position.x, position.y, position.x + size.x, position.y + size.y) {}
    static constexpr RectangleF FromXYWH(float x, float y, float width, float height) {
        return {x, y, x + width, y + height};
    }

    constexpr float GetWidth() const { return right - left; }
    constexpr float GetHeight() const { return bottom - top; }
    constexpr float GetArea() const { return GetWidth() * GetHeight(); }
    Vector2 GetSize() const { return {GetWidth(), GetHeight()}; }
    Vector2 GetTopLeft() const { return {left, top}; }
    Vector2 GetTopRight() const { return {right, top}; }
    Vector2 GetBottomLeft() const { return {left, bottom}; }
    Vector2 GetBottomRight() const { return {right, bottom}; }
    Vector2 GetCentre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    /// This rectangle grown just enough to hold the point.
    [[nodiscard]] constexpr RectangleF Include(float x, float y) const {
        return {std::min(left, x), std::min(top, y), std::max(right, x), std::max(bottom, y)};
    }
    [[nodiscard]] constexpr RectangleF Union(const RectangleF& other) const {
        return Include(other.left, other.top).Include(other.right, other.bottom);
    }
    /// The box around all the rectangles; `Empty` when there are none.
    static RectangleF Union(std::span<const RectangleF> rectangles);
    /// The box around all the points; `Empty` when there are none.
    static RectangleF Around(std::span<const Vector2> points);

    [[nodiscard]] constexpr RectangleF Offset(float dx, float dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    /// Rectangles that only share an edge or a corner intersect.
    constexpr bool Intersects(const RectangleF& other) const {
        // No short circuit: in a spatial query each test is a coin toss for the branch predictor.
        return !((right < other.left) | (other.right < left) | (bottom < other.top) | (other.bottom < top));
    }
    /// All four edges belong to the rectangle.
    constexpr bool Contains(float x, float y) const {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
    /// The shared part; `Empty` when the rectangles are apart or only touch.
    [[nodiscard]] constexpr RectangleF Intersection(const RectangleF& other) const {
        const bool overlaps =
            left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        if (!overlaps) return {};
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    constexpr float OverlapArea(const RectangleF& other) const { return Intersection(other).GetArea(); }

    /// The axis-aligned box around the four transformed corners.
    [[nodiscard]] RectangleF Transform(const Matrix& matrix) const;

    std::string ToString() const;

    friend constexpr bool operator==(const RectangleF&, const RectangleF&) = default;
};

inline constexpr RectangleF RectangleF::Empty{};
inline constexpr RectangleF RectangleF::Infinite{
    -std::numeric_limits<float>::max() / 2, -std::numeric_limits<float>::max() / 2,
    std::numeric_limits<float>::max() / 2, std::numeric_limits<float>::max() / 2};

}  // namespace engine
