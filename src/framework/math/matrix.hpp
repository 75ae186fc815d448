#pragma once

#include "framework/math/vector2.hpp"
#include "framework/math/vector3.hpp"

namespace framework {

/// A 4x4 transform, the identity by default, in GLM's layout and convention: the right-hand factor applies
/// first. "Scale, then rotate, then move" is `translation * rotation * scale`, and a child's world transform
/// is `parent * local`. GLM does the arithmetic but stays out of this much-included header.
struct Matrix {
    /// m[column][row]; the translation is m[3][0], m[3][1], m[3][2].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const Matrix Identity;

    static Matrix CreateTranslation(float x, float y, float z = 0);
    static Matrix CreateTranslation(Vector2 offset) { return CreateTranslation(offset.x, offset.y); }
    static Matrix CreateScale(float x, float y, float z = 1);
    static Matrix CreateScale(Vector2 scale) { return CreateScale(scale.x, scale.y); }
    static Matrix CreateScale(float scale) { return CreateScale(scale, scale, scale); }
    /// A positive angle turns +x towards +y.
    static Matrix CreateRotationZ(float radians);
    /// Scale, then rotate, then move, without the cost of two products.
    static Matrix CreateTransform(Vector2 position, float radians, Vector2 scale);
    /// Centred on the origin, with y growing upwards.
    static Matrix CreateOrthographic(float width, float height, float nearPlane, float farPlane);
    static Matrix CreateOrthographicOffCenter(float left, float right, float bottom, float top,
                                              float nearPlane, float farPlane);

    /// A singular matrix gives infinities and NaNs.
    Matrix Inverted() const;

    constexpr Vector2 GetTranslation() const { return {m[3][0], m[3][1]}; }
    /// Transforms a point of the plane z = 0.
    constexpr Vector2 Transform(Vector2 point) const { return TransformNormal(point) + GetTranslation(); }
    /// Transforms a direction: the translation is left out.
    constexpr Vector2 TransformNormal(Vector2 direction) const {
        return {m[0][0] * direction.x + m[1][0] * direction.y, m[0][1] * direction.x + m[1][1] * direction.y};
    }

    Matrix operator*(const Matrix& appliedFirst) const;
    bool operator==(const Matrix&) const = default;
};

inline constexpr Matrix Matrix::Identity{};

}  // namespace framework
