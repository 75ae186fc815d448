#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/rectangle_f.hpp"
#include "framework/graphics/vertex.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

/// Indexed 2D geometry. The arrays are reused between rebuilds, so they may be longer than the counts.
struct Mesh {
    std::vector<VertexPositionColorTexture> vertices;
    std::vector<int32_t> indices;
    int vertexCount = 0;
    int indexCount = 0;
    PrimitiveType primitiveType = PrimitiveType::TriangleList;
    /// As of the last `UpdateBounds`.
    RectangleF bounds;
    /// Null draws the vertex colours alone.
    std::shared_ptr<Texture2D> texture;

    Mesh() = default;
    Mesh(std::vector<VertexPositionColorTexture> allVertices, std::vector<int32_t> allIndices,
         PrimitiveType type, std::shared_ptr<Texture2D> image);

    int GetPrimitiveCount() const;
    void UpdateBounds();
};

}  // namespace engine
