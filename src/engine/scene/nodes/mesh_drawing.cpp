#include "engine/scene/nodes/mesh_drawing.hpp"

#include <span>

#include "engine/geometry/mesh.hpp"
#include "engine/scene/draw_context.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"

namespace engine {

void DrawMesh(DrawContext& context, BasicEffect& effect, const Mesh& mesh,
              const std::shared_ptr<Texture2D>& texture, const Matrix& world) {
    const int primitiveCount = mesh.GetPrimitiveCount();
    if (primitiveCount <= 0 || &effect.GetGraphicsDevice() != context.graphicsDevice) return;

    // Meshes follow the same camera as the sprites.
    effect.SetWorld(world);
    effect.SetView(context.effect->GetView());
    effect.SetProjection(context.effect->GetProjection());
    effect.SetTextureEnabled(texture != nullptr);
    if (texture) effect.SetTexture(texture);
    effect.Apply();
    context.graphicsDevice->DrawUserIndexedPrimitives(mesh.primitiveType,
                                                      std::span(mesh.vertices).first(mesh.vertexCount),
                                                      std::span(mesh.indices), primitiveCount);
    // The device holds what it drew with; the shared effect keeps no texture alive between draws.
    effect.SetTexture(nullptr);
}

}  // namespace engine
