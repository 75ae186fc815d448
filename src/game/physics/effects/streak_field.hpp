#pragma once

#include <memory>
#include <vector>

#include "engine/content/texture_region.hpp"
#include "engine/scene/display_node.hpp"
#include "framework/graphics/vertex.hpp"
#include "game/prelude.hpp"

namespace game {

/// Many thin streaks of one picture, drawn together as one batch of triangles: each is the picture's
/// rectangle narrowed to a point at its top edge, which must be clear, so that a streak costs the renderer
/// one triangle instead of two and the scene no node of its own. A streak's bottom edge centre lies on its
/// position, and it is stretched along its length before it is turned, as a sprite anchored there would be.
class StreakField final : public DisplayNode {
public:
    struct Streak {
        Vector2 position;
        float rotation = 0;
        /// Along the picture's height.
        float stretch = 1;
        float alpha = 1;
    };

    /// A null region draws nothing.
    StreakField(TextureRegionPtr region, std::size_t count);

    std::vector<Streak>& GetStreaks() { return streaks_; }
    const std::vector<Streak>& GetStreaks() const { return streaks_; }

    /// The corners of each streak's triangle, in the field's coordinates: its point, then its bottom left and
    /// bottom right.
    void FillTriangles(std::vector<VertexPositionColorTexture>& corners) const;

    void Draw(DrawContext& context) override;

private:
    TextureRegionPtr region_;
    std::vector<Streak> streaks_;
    std::vector<VertexPositionColorTexture> corners_;
};

}  // namespace game
