#pragma once

#include <vector>

#include "engine/geometry/polygon.hpp"

/// The steps of `Polygon::Triangulate`. All expect a positively oriented polygon.
namespace engine::EarClipping {

inline constexpr int kNoVertex = -1;

/// The cosine of the turn at a vertex; not a number beside an edge of no length.
float VertexCosine(const Polygon& polygon, int index);

/// The convex vertex whose corner is nearest to a right angle, which gives the fattest triangles.
int FindBestEar(const Polygon& polygon);

/// The vertex that lies deepest in the ear's triangle. One on the diagonal between `previous` and `next`
/// counts too: cutting there would pinch the rest of the outline.
int FindInnerVertex(const Polygon& polygon, int previous, int ear, int next);

std::vector<Triangle> Triangulate(Polygon polygon);

}  // namespace engine::EarClipping
