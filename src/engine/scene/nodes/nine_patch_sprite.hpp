#pragma once

#include <array>

#include "engine/scene/nodes/sprite_node.hpp"

namespace engine {

/// Stretches a region to any size without distorting its border: the corners keep their size, the edges
/// stretch along one axis and the middle along both.
///
/// It is centred on its position whatever its anchors, and holds together only unrotated.
class NinePatchSprite : public SpriteNode {
public:
    NinePatchSprite() = default;
    NinePatchSprite(TextureRegionPtr region, float width, float height, int border);

    Vector2 GetSize() const { return size_; }
    void SetSize(float width, float height);

    /// The same on all four sides, in the region's units.
    int GetBorder() const { return border_; }
    void SetBorder(int border);

    float GetWidth() const override { return size_.x; }
    float GetHeight() const override { return size_.y; }

    void Draw(DrawContext& context) override;

protected:
    void Relayout() override;

private:
    /// One of the three columns or rows.
    struct Band {
        int sourceStart = 0;
        int sourceLength = 0;
        /// From the node's centre to the band's.
        float offset = 0;
        float stretch = 1;
    };
    using Bands = std::array<Band, 3>;

    void Rebuild();
    Bands Cut(int sourceStart, int sourceLength, float targetLength) const;

    Bands columns_;
    Bands rows_;
    Vector2 size_;
    int border_ = 0;
};

}  // namespace engine
