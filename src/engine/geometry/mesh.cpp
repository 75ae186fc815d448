/*
 * Counts a mesh's primitives and measures its box, going by the counts in use and not by the array
 * lengths.
 */
#include "engine/geometry/mesh.hpp"

#include <algorithm>

namespace engine {

// The counts are read from the member arrays, which are declared, and so filled, before them. The
// bounds stay zero until `UpdateBounds` runs.
Mesh::Mesh(std::vector<VertexPositionColorTexture> allVertices, std::vector<int32_t> allIndices,
           PrimitiveType type, std::shared_ptr<Texture2D> image)
    : vertices(std::move(allVertices)),
      indices(std::move(allIndices)),
      vertexCount(static_cast<int>(vertices.size())),
      indexCount(static_cast<int>(indices.size())),
      primitiveType(type),
      texture(std::move(image)) {}

int Mesh::GetPrimitiveCount() const {
    switch (primitiveType) {
        case PrimitiveType::TriangleList: return indexCount / 3;
        // After the first two indices each one adds a triangle: 5 indices give 3.
        case PrimitiveType::TriangleStrip: return indexCount - 2;
        case PrimitiveType::LineList: return indexCount / 2;
        case PrimitiveType::LineStrip: return indexCount - 1;
    }
    return 0;
}

void Mesh::UpdateBounds() {
    // Entries past the count may be left from a larger build and must not widen the box.
    const int used = std::min(vertexCount, static_cast<int>(vertices.size()));
    bounds = used > 0 ? RectangleF(vertices[0].position.XY()) : RectangleF::Empty;
    for (int i = 1; i < used; ++i) bounds = bounds.Include(vertices[i].position.x, vertices[i].position.y);
}

}  // namespace engine
