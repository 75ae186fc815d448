#pragma once

#include <memory>

#include "engine/scene/nodes/tinted_node.hpp"
#include "framework/graphics/basic_effect.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

class Polygon;
struct Mesh;

/// Fills a polygon with a colour and, if it has one, a repeating texture, outside the shared batch.
/// Its alpha is kept for callers but not drawn: fade it through the colour.
class PolygonNode : public TintedNode {
public:
    PolygonNode() { SetOwnsBatch(true); }

    const std::shared_ptr<const Polygon>& GetPolygon() const { return polygon_; }
    void SetPolygon(std::shared_ptr<const Polygon> polygon);

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);

    float GetTextureScale() const { return textureScale_; }
    void SetTextureScale(float scale);

    Vector2 GetTextureOffset() const { return textureOffset_; }
    void SetTextureOffset(Vector2 offset);

    void SetColor(Color color) override;

    /// Fills the mesh again; call it after editing the polygon in place.
    void Rebuild();

    /// Makes the effect that every polygon node draws with, on that device. Until then polygon nodes draw
    /// nothing.
    static void CreateSharedEffect(GraphicsDevice& device);
    static BasicEffect* GetSharedEffect() { return sharedEffect_.get(); }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    static inline std::unique_ptr<BasicEffect> sharedEffect_;

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<const Polygon> polygon_;
    float textureScale_ = 1;
    Vector2 textureOffset_;
};

}  // namespace engine
