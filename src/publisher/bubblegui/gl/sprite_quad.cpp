/*
 * Draws a strip of two triangles from a pair of static buffers. The first draw creates and fills
 * them; each draw then binds both and sets the attribute pointers again before it issues the
 * strip.
 */
#include "publisher/bubblegui/gl/sprite_quad.hpp"

#include <array>
#include <cstdint>

namespace bubblegui {
namespace {

// Position x, y, z; colour; texture coordinates s, t.
constexpr int kFloatsPerVertex = 9;
constexpr std::array<float, 4 * kFloatsPerVertex> kVertices = {
    1,  -1, 0, 1, 1, 1, 1, 1, 1,  //
    1,  1,  0, 1, 1, 1, 1, 1, 0,  //
    -1, 1,  0, 1, 1, 1, 1, 0, 0,  //
    -1, -1, 0, 1, 1, 1, 1, 0, 1,
};
// The strip yields the triangles 1-0-2 and 0-2-3: top right, bottom right, top left, then bottom
// right, top left, bottom left. They share the diagonal between vertices 0 and 2.
constexpr std::array<std::uint16_t, 4> kIndices = {1, 0, 2, 3};
// 9 floats of 4 bytes put vertices 36 bytes apart; colour starts at float 3 (byte 12), texture
// coordinates at float 7 (byte 28).
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

/// GL takes the offset into the bound buffer in the place of a pointer.
const void* Offset(int floats) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
}

}  // namespace

void SpriteQuad::Create() {
    vertexBuffer_ = GlObject::CreateBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kVertices), kVertices.data(), GL_STATIC_DRAW);
    indexBuffer_ = GlObject::CreateBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kIndices), kIndices.data(), GL_STATIC_DRAW);
}

void SpriteQuad::Draw() {
    if (!vertexBuffer_ || !indexBuffer_) Create();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Get());
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
    glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, kStride, Offset(3));
    glVertexAttribPointer(kTextureAttribute, 2, GL_FLOAT, GL_FALSE, kStride, Offset(7));
    for (GLuint attribute : {kPositionAttribute, kColourAttribute, kTextureAttribute})
        glEnableVertexAttribArray(attribute);
    // With an index buffer bound, the null pointer means offset 0 in it.
    glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(kIndices.size()), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace bubblegui
