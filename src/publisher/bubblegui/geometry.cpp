/*
 * Builds, combines and applies the column-order matrices that take scene points to clip space.
 */
#include "publisher/bubblegui/geometry.hpp"

namespace bubblegui {

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Matrix4 result;
    // The two edges of a pair must differ, or this divides by zero. With left 0 and right 480, x =
    // 240 maps to 0 and x = 480 to 1.
    result.m[0] = 2 / (right - left);
    result.m[5] = 2 / (top - bottom);
    result.m[10] = -2 / (farZ - nearZ);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    result.m[15] = 1;
    return result;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Column vectors make the product apply b first and then a, so the operands cannot be
            // swapped.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            product.m[column * 4 + row] = sum;
        }
    }
    return product;
}

Point2f Matrix4::Transform(Point2f point) const {
    const float w = m[3] * point.x + m[7] * point.y + m[15];
    const float x = m[0] * point.x + m[4] * point.y + m[12];
    const float y = m[1] * point.x + m[5] * point.y + m[13];
    // A w of 0 cannot be divided by, so x and y are returned as they are.
    return w != 0 && w != 1 ? Point2f{x / w, y / w} : Point2f{x, y};
}

}  // namespace bubblegui
