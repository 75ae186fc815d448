#pragma once

#include <memory>

#include "engine/prelude.hpp"

namespace framework {
class BasicEffect;
class Texture2D;
struct Matrix;
}  // namespace framework

namespace engine {

struct DrawContext;
struct Mesh;

/// Draws a mesh with a node class's own effect under the camera of the pass, with the texture if there is
/// one and with the vertex colours. No batch may be open. An effect made for another device draws nothing.
void DrawMesh(DrawContext& context, BasicEffect& effect, const Mesh& mesh,
              const std::shared_ptr<Texture2D>& texture, const Matrix& world);

}  // namespace engine
