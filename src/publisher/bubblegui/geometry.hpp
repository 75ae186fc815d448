#pragma once

#include <array>
#include <cmath>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

/// A position, direction, scale or rotation of the bubble scene, in points. For a rotation, `x` is the angle
/// in radians about the axis out of the screen.
struct Point2f {
    float x = 0;
    float y = 0;

    friend constexpr Point2f operator+(Point2f a, Point2f b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point2f operator-(Point2f a, Point2f b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point2f operator*(Point2f a, float s) { return {a.x * s, a.y * s}; }
    constexpr Point2f& operator+=(Point2f b) { return *this = *this + b; }
    friend constexpr bool operator==(Point2f, Point2f) = default;

    float Length() const { return std::hypot(x, y); }
};

/// A 4 x 4 matrix in column order, as GL takes it.
struct Matrix4 {
    std::array<float, 16> m{};

    static constexpr Matrix4 Identity() {
        Matrix4 identity;
        identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1;
        return identity;
    }
    /// Left, right, bottom and top map to the edges of clip space.
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    const float* Data() const { return m.data(); }
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    /// Where the matrix takes the point (x, y, 0, 1), as x and y.
    Point2f Transform(Point2f point) const;
};

/// A rectangle of the scene or the view, in points.
struct RectF {
    Point2f origin;
    Point2f size;

    bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
};

/// Colour components from 0 to 1, not premultiplied.
struct Colour4f {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    friend constexpr bool operator==(const Colour4f&, const Colour4f&) = default;
};

}  // namespace bubblegui
