#pragma once

#include <cmath>

#include "publisher/bubblegui/geometry.hpp"

// The model matrices that the nodes build for their sprites. Products apply the rightmost factor first.
namespace bubblegui {

inline Matrix4 Translation(Point2f offset) {
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[12] = offset.x;
    matrix.m[13] = offset.y;
    return matrix;
}

/// z keeps its scale of 1.
inline Matrix4 Scaling(Point2f scale) {
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[0] = scale.x;
    matrix.m[5] = scale.y;
    return matrix;
}

/// About the axis out of the screen.
inline Matrix4 RotationZ(float radians) {
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[0] = matrix.m[5] = std::cos(radians);
    matrix.m[1] = std::sin(radians);
    matrix.m[4] = -std::sin(radians);
    return matrix;
}

/// About the vertical axis: the picture narrows as it turns.
inline Matrix4 RotationY(float radians) {
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[0] = matrix.m[10] = std::cos(radians);
    matrix.m[2] = -std::sin(radians);
    matrix.m[8] = std::sin(radians);
    return matrix;
}

}  // namespace bubblegui
