/*
 * Builds and combines transforms by handing the work to GLM and copying the bits back, except for
 * the planar transform, which is written out by hand.
 */
#include "framework/math/matrix.hpp"

#include <bit>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace framework {
namespace {

// std::bit_cast checks the sizes when compiling but not the meaning of the elements: m must stay
// in column order to match GLM.
glm::mat4 ToGlm(const Matrix& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

Matrix FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix>(matrix);
}

}  // namespace

Matrix Matrix::CreateTranslation(float x, float y, float z) {
    return FromGlm(glm::translate(glm::mat4(1), {x, y, z}));
}

Matrix Matrix::CreateScale(float x, float y, float z) {
    return FromGlm(glm::scale(glm::mat4(1), {x, y, z}));
}

Matrix Matrix::CreateRotationZ(float radians) {
    return CreateTransform(Vector2::Zero, radians, Vector2::One);
}

Matrix Matrix::CreateTransform(Vector2 position, float radians, Vector2 scale) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Each inner list is a column. With a quarter turn, scale (2, 3) and position (10, 20), the
    // point (1, 0) becomes (0, 2) and lands on about (10, 22).
    return {{{cosine * scale.x, sine * scale.x, 0, 0},
             {-sine * scale.y, cosine * scale.y, 0, 0},
             {0, 0, 1, 0},
             {position.x, position.y, 0, 1}}};
}

Matrix Matrix::CreateOrthographic(float width, float height, float nearPlane, float farPlane) {
    return CreateOrthographicOffCenter(-width / 2, width / 2, -height / 2, height / 2, nearPlane, farPlane);
}

Matrix Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float nearPlane,
                                           float farPlane) {
    // Right-handed with depth 0 to 1: z = -nearPlane maps to 0 and z = -farPlane to 1.
    return FromGlm(glm::orthoRH_ZO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix Matrix::Inverted() const {
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix Matrix::operator*(const Matrix& appliedFirst) const {
    return FromGlm(ToGlm(*this) * ToGlm(appliedFirst));
}

}  // namespace framework
