#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.hpp"
#include "engine/geometry/rtree.hpp"
#include "engine/prelude.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/render_view.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

/// Draws a tree of display nodes under a camera, back to front by world depth. Nodes of equal depth keep the
/// order of the tree. Its owner registers it with `GraphicsUtility`.
///
/// Consecutive nodes share one sprite batch while they hold the same blend-state object; the batch starts
/// anew only where the blend changes or around a node that draws its own batch (DisplayNode::OwnsBatch).
///
/// A world point at the camera's position is the centre of the screen, and y grows downwards.
class SceneView : public IRenderView {
public:
    /// What the spatial index files a node under.
    struct TotalBoundsOf {
        const RectangleF& operator()(const DisplayNodePtr& node) const { return node->GetTotalBounds(); }
    };
    using NodeIndex = RTree<DisplayNodePtr, TotalBoundsOf>;

    static constexpr const BlendState* DefaultBlendState = &BlendState::AlphaBlend;
    /// The shared batch wraps texture coordinates, so that a texture node tiles and a region that reaches
    /// past its texture repeats it.
    static constexpr SamplerState kSamplerState = SamplerState::LinearWrap;
    /// What a step reads with.
    static constexpr SamplerState kStepSamplerState = SamplerState::LinearClamp;

    /// A debugging aid: every view draws one of its nodes at a time, moving on after each interval.
    static inline bool StepMode = false;
    static inline TimeSpan StepInterval = TimeSpan::FromMilliseconds(100);

    SceneView(std::string name, GraphicsDevice& device);
    ~SceneView() override;

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int GetDrawOrder() const override { return drawOrder_; }
    void SetDrawOrder(int drawOrder) { drawOrder_ = drawOrder; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    /// Its position, rotation and scale are those of the screen in the world: a larger scale shows more.
    DisplayNode& GetCamera() const { return *camera_; }
    void SetCamera(DisplayNodePtr camera) { camera_ = std::move(camera); }

    /// Content goes under this node. Nothing is drawn, not even the index, while it has no children.
    DisplayNode& GetRoot() const { return *root_; }
    void SetRoot(DisplayNodePtr root) { root_ = std::move(root); }

    /// For many nodes that never move: only those in view cost anything. Their children are not drawn, and a
    /// node that is also under the root is drawn twice.
    NodeIndex& GetSpatialIndex() { return spatialIndex_; }
    void SetSpatialIndex(NodeIndex index) { spatialIndex_ = std::move(index); }

    /// The part of the world that the last pass showed.
    const RectangleF& GetVisibleArea() const { return context_.visibleArea; }

    void Draw() override;

    /// Lets go of all the nodes and draws nothing from then on.
    void Dispose();

    /// Centred on the origin, with y growing downwards.
    static Matrix CreateProjection(int width, int height);
    static Matrix CreateProjection(const GraphicsDevice& device);

    /// What the node is drawn with; never null.
    static const BlendState* GetBlendState(const DisplayNode& node);

private:
    /// The nodes of one pass. The spatial index appends to it as it would to a container.
    class DrawList {
    public:
        struct Item {
            float depth;
            /// Breaks ties, for a stable order without the buffer that `std::stable_sort` allocates.
            std::uint32_t sequence;
            DisplayNode* node;
        };

        /// Spelled as a container's, since the tree's search fills whatever it is given through it.
        void push_back(const DisplayNodePtr& node);
        void SortByDepth();

        std::vector<Item> items;
    };

    void CollectVisible(const RectangleF& area);
    void CollectSubtree(const DisplayNodePtr& node, const RectangleF& area);
    void DrawBatched();
    void DrawStep();

    GraphicsDevice& device_;
    BasicEffect effect_;
    SpriteBatch spriteBatch_;
    DrawContext context_;
    DrawList drawList_;
    std::string name_;
    DisplayNodePtr camera_;
    DisplayNodePtr root_;
    NodeIndex spatialIndex_;
    bool enabled_ = true;
    int drawOrder_ = 0;
    std::size_t stepIndex_ = 0;
    DateTime stepTime_;
};

}  // namespace engine
