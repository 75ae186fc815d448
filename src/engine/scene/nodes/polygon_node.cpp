/*
 * Turns a polygon into a coloured, textured mesh and draws it with an effect shared by all polygon
 * nodes. Colour, texture, scale and offset are built into the mesh, so their setters rebuild it;
 * without a polygon the values are only stored, and setting one later applies them.
 */
#include "engine/scene/nodes/polygon_node.hpp"

#include <utility>

#include "engine/geometry/mesh_factory.hpp"
#include "engine/scene/nodes/mesh_drawing.hpp"

namespace engine {

void PolygonNode::SetPolygon(std::shared_ptr<const Polygon> polygon) {
    polygon_ = std::move(polygon);
    Rebuild();
    // The local rectangle depends on the polygon alone, so the other setters rebuild without a new
    // layout.
    Relayout();
}

void PolygonNode::SetTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    Rebuild();
}

void PolygonNode::SetTextureScale(float scale) {
    textureScale_ = scale;
    Rebuild();
}

void PolygonNode::SetTextureOffset(Vector2 offset) {
    textureOffset_ = offset;
    Rebuild();
}

void PolygonNode::SetColor(Color color) {
    // The colour is stored first because Rebuild reads it back through GetColor.
    TintedNode::SetColor(color);
    Rebuild();
}

void PolygonNode::Rebuild() {
    if (!polygon_) return;
    mesh_ = MeshFactory::CreatePolygon(polygon_.get(), texture_, GetColor(), Vector2(textureScale_),
                                       textureOffset_, mesh_);
}

void PolygonNode::CreateSharedEffect(GraphicsDevice& device) {
    sharedEffect_ = std::make_unique<BasicEffect>(device);
    sharedEffect_->SetTextureEnabled(true);
    sharedEffect_->SetVertexColorEnabled(true);
}

void PolygonNode::Draw(DrawContext& context) {
    // The node's own texture: the mesh is rebuilt with it, but a caller may set it without a polygon.
    if (polygon_ && mesh_ && sharedEffect_)
        DrawMesh(context, *sharedEffect_, *mesh_, texture_, GetWorldMatrix());
}

void PolygonNode::Relayout() {
    SetLocalRectangle(polygon_ ? polygon_->GetBounds() : RectangleF::Empty);
}

}  // namespace engine
