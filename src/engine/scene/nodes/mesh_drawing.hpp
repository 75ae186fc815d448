#pragma once

#include "engine/prelude.hpp"

namespace framework {
struct Matrix;
}

namespace engine {

struct DrawContext;
struct Mesh;

/// Draws a mesh under the camera of the pass, with its own texture and vertex colours. No batch may be open.
void DrawMesh(DrawContext& context, const Mesh& mesh, const Matrix& world);

}  // namespace engine
