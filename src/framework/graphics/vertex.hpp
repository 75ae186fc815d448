#pragma once

#include "framework/math/color.hpp"
#include "framework/math/vector2.hpp"
#include "framework/math/vector3.hpp"

namespace framework {

enum class PrimitiveType { TriangleList = 0, TriangleStrip = 1, LineList = 2, LineStrip = 3 };

/// The one vertex format. Untextured drawing leaves the texture coordinate (0..1 over the texture) at zero.
struct VertexPositionColorTexture {
    Vector3 position{};
    Color color{};
    Vector2 textureCoordinate{};
};

}  // namespace framework
