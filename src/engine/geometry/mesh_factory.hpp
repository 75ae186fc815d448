#pragma once

#include <memory>

#include "engine/geometry/mesh.hpp"
#include "engine/geometry/polygon.hpp"
#include "engine/geometry/polyline.hpp"

/// Builds triangle lists from polygons and polylines.
namespace engine::MeshFactory {

/// Fills a polygon, laying the texture (may be null) over the plane at one texel per unit. A given `mesh`
/// is refilled, keeping its arrays, and returned. A null polygon gives null and leaves `mesh` alone.
std::shared_ptr<Mesh> CreatePolygon(const Polygon* polygon, std::shared_ptr<Texture2D> texture, Color colour,
                                    Vector2 textureScale = Vector2(1), Vector2 textureOffset = Vector2(0),
                                    std::shared_ptr<Mesh> mesh = nullptr);

/// Strokes a polyline with a band of constant width and bevelled joints. u advances by one every
/// `textureLength` units along the path; v runs across it. Repeated points are skipped.
std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, float textureLength, float width,
                                          float startU, Color colour);

/// A band as wide as the texture is high, times `scale`; the texture (may be null) repeats along it.
std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, std::shared_ptr<Texture2D> texture,
                                          float startU = 0, Vector2 scale = Vector2(1),
                                          Color colour = Color::White);

/// An untextured band one unit wide.
std::shared_ptr<Mesh> CreatePolylineStrip(const Polyline& polyline, Color colour);

}  // namespace engine::MeshFactory
