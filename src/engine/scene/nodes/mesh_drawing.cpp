#include "engine/scene/nodes/mesh_drawing.hpp"

#include <span>

#include "engine/geometry/mesh.hpp"
#include "engine/scene/draw_context.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"

namespace engine {

void DrawMesh(DrawContext& context, const Mesh& mesh, const Matrix& world) {
    const int primitiveCount = mesh.GetPrimitiveCount();
    if (primitiveCount <= 0) return;

    // An effect is only a few values, so a copy of the view's serves and no mesh can affect the next.
    BasicEffect effect = *context.effect;
    effect.SetWorld(world);
    effect.SetTexture(mesh.texture);
    effect.SetTextureEnabled(mesh.texture != nullptr);
    effect.Apply();
    context.graphicsDevice->DrawUserIndexedPrimitives(mesh.primitiveType,
                                                      std::span(mesh.vertices).first(mesh.vertexCount),
                                                      std::span(mesh.indices), primitiveCount);
}

}  // namespace engine
