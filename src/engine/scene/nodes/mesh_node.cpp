/*
 * Passes its mesh to DrawMesh with one effect shared by all mesh nodes, taking the texture from
 * the mesh and the placement from the node's world matrix.
 */
#include "engine/scene/nodes/mesh_node.hpp"

#include <utility>

#include "engine/geometry/mesh.hpp"
#include "engine/scene/nodes/mesh_drawing.hpp"

namespace engine {

MeshNode::MeshNode(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {
    SetDrawable(true);
    SetOwnsBatch(true);
    // Qualified because a derived class's override is not reached while this constructor runs.
    MeshNode::Relayout();
}

void MeshNode::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    Relayout();
}

void MeshNode::CreateSharedEffect(GraphicsDevice& device) {
    sharedEffect_ = std::make_unique<BasicEffect>(device);
    sharedEffect_->SetTextureEnabled(true);
    sharedEffect_->SetVertexColorEnabled(true);
}

void MeshNode::Draw(DrawContext& context) {
    if (mesh_ && sharedEffect_) DrawMesh(context, *sharedEffect_, *mesh_, mesh_->texture, GetWorldMatrix());
}

void MeshNode::Relayout() {
    SetLocalRectangle(mesh_ ? mesh_->bounds : RectangleF::Empty);
}

}  // namespace engine
