/*
 * A small value type of two floats with the plane geometry built on it. The operators work
 * component by component and return new values, the compound ones are written in terms of them,
 * and lengths, distances and interpolation are composed from both.
 */
#pragma once

#include <cmath>
#include <type_traits>

namespace framework {

/// A point or direction in the plane. On screen y grows downwards, and positive angles turn +x towards +y.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    /// Takes any two numbers, so that pixel counts need no casts.
    template <typename X, typename Y>
    requires(std::is_arithmetic_v<X>&& std::is_arithmetic_v<Y>) constexpr Vector2(X newX, Y newY)
        : x(static_cast<float>(newX)), y(static_cast<float>(newY)) {}
    // Explicit, so that a lone number never turns into a vector unnoticed.
    constexpr explicit Vector2(float both) : x(both), y(both) {}

    static const Vector2 Zero, One, UnitX, UnitY;

    // Enough for comparing lengths, and spares the square root.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }

    /// The zero vector stays zero.
    Vector2 Normalized() const {
        const float length = Length();
        // The test also fails for a NaN length, which therefore gives the zero vector too.
        return length > 0 ? *this / length : Vector2();
    }

    // A quarter turn takes (1, 0) to about (0, 1), which is downwards on screen.
    Vector2 Rotated(float radians) const {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {x * cosine - y * sine, x * sine + y * cosine};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when the shorter turn from a to b is by a positive angle: UnitX with UnitY gives 1,
    // and swapped gives -1. Parallel vectors give 0.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float DistanceSquared(Vector2 a, Vector2 b) { return (a - b).LengthSquared(); }
    // The amount is not clamped: 1.5 goes half the distance past the end.
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float amount) {
        return from + (to - from) * amount;
    }
    // Chosen per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }

    // Exact comparison without tolerance; computed values that should match may differ in the last
    // bits.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
    // A zero component in the divisor gives an infinity or NaN there, not an error.
    constexpr Vector2 operator/(Vector2 other) const { return {x / other.x, y / other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(Vector2 other) { return *this = *this * other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
};

// Defined out here because Vector2 is still incomplete inside its own body, where a constexpr
// member of that type is not allowed.
inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::UnitX{1, 0};
inline constexpr Vector2 Vector2::UnitY{0, 1};

}  // namespace framework
