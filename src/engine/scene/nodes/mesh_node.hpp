#pragma once

#include <memory>

#include "engine/scene/display_node.hpp"
#include "framework/graphics/basic_effect.hpp"

namespace engine {

struct Mesh;

/// Draws a mesh, outside the shared batch. Its colour and transparency are those of the mesh's vertices.
class MeshNode : public DisplayNode {
public:
    explicit MeshNode(std::shared_ptr<Mesh> mesh = nullptr);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    /// Changes inside the mesh are drawn at once, but its bounds reach the node only when it is set again.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    /// Kept for callers; drawing does not apply it.
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    /// Makes the effect that every mesh node draws with, on that device. Until then mesh nodes draw nothing.
    static void CreateSharedEffect(GraphicsDevice& device);
    static BasicEffect* GetSharedEffect() { return sharedEffect_.get(); }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    static inline std::unique_ptr<BasicEffect> sharedEffect_;

    std::shared_ptr<Mesh> mesh_;
    float alpha_ = 1;
};

}  // namespace engine
