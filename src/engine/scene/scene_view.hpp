#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.hpp"
#include "engine/geometry/rtree.hpp"
#include "engine/prelude.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/render_view.hpp"
#include "engine/scene/tint_product.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/sprite_batch.hpp"

namespace engine {

class ScreenSpriteNode;

/// Draws a tree of display nodes under a camera, back to front by world depth. Nodes of equal depth keep the
/// order of the tree. Its owner registers it with `GraphicsUtility`.
///
/// The picture is that of drawing every node, for less: what lies beneath a node that hides the whole view is
/// left out and that node is drawn without blending (or as a clear, if it is one colour), and a black shade
/// over the whole view darkens the nodes beneath it instead of being drawn. Screen sprites that multiply the
/// same part of the screen, one after the other, are drawn as one; over a drawn cover, and when every node
/// between them can take it (see GetMultiplierFold and KeepsTargetOpaque), they are not drawn at all, and the
/// nodes beneath take their colour in the corners of their quads (SpriteBatch::SetScreenTint).
///
/// A view may keep a still background: what lies from the cover up to the first shade (or up to the top,
/// where there is none) is drawn once into a texture of the screen's size while it stays the same from frame
/// to frame, and that texture stands for it, at the cost of one opaque picture drawn 1:1.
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
    /// The still picture's batches wrap, so that texture nodes can tile in it too; elsewhere the shared batch
    /// reads each node as it asks (DisplayNode::GetSamplerState).
    static constexpr SamplerState kSamplerState = SamplerState::LinearWrap;

    /// A debugging aid: every view draws one of its nodes at a time, moving on after each interval.
    static inline bool StepMode = false;
    static inline TimeSpan StepInterval = TimeSpan::FromMilliseconds(100);

    SceneView(std::string name, GraphicsDevice& device);
    ~SceneView() override;

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int GetDrawOrder() const override { return drawOrder_; }
    void SetDrawOrder(int drawOrder) { drawOrder_ = drawOrder; }

    /// Off by default: a background that changes from time to time costs one more picture when it settles.
    void SetKeepsStillBackground(bool keeps);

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

    /// The part of the world that the last pass showed.
    const RectangleF& GetVisibleArea() const { return context_.visibleArea; }

    /// True when its opaque cover will hide the whole back buffer.
    bool PlanDraw() override;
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
            /// What the shades folded into it leave of its colour.
            float colorScale = 1;
            /// A shade or a screen tint that has been folded into the nodes beneath it.
            bool folded = false;
            /// A black shade so folded.
            bool shade = false;
        };

        /// Spelled as a container's, since the tree's search fills whatever it is given through it.
        void push_back(const DisplayNodePtr& node);
        void SortByDepth();

        std::vector<Item> items;
    };

    void CollectVisible(const RectangleF& area);
    void CollectSubtree(const DisplayNodePtr& node, const RectangleF& area);
    /// Finds the node that hides the view and folds the shades above it.
    void PlanCover();
    void FoldShades();
    /// How many screen sprites from that item on multiply the same part of the screen, gathered in `tints_`.
    std::size_t CountTints(std::size_t first);
    /// Finds the screen tint above the cover that the nodes between can take.
    void PlanScreenTint();
    void FoldScreenTint(std::size_t first, std::size_t count);
    /// Finds the end of the still background, if the view keeps one, and whether the whole screen could be.
    void PlanStillBackground();
    /// Draws the items from the cover up to `stillEnd_`, or all of them while the whole screen is tried as
    /// one picture, from the kept picture where that is the same. Returns the end of what it drew, and
    /// whether those items wait in the shared batch, open with the default blend, for the nodes above.
    std::pair<std::size_t, bool> DrawStillBackground();
    void DrawBatched();
    void DrawStep();

    GraphicsDevice& device_;
    BasicEffect effect_;
    SpriteBatch spriteBatch_;
    DrawContext context_;
    DrawList drawList_;
    /// The first item drawn: the one that hides the view, if any.
    std::size_t cover_ = 0;
    bool hasCover_ = false;
    /// The colour that a plain cover, with the flat layers right above it, comes to.
    std::optional<Color> coverColor_;
    /// The world area that the cover hides.
    RectangleF coverArea_;
    std::vector<const ScreenSpriteNode*> tints_;
    TintProduct tintProduct_;
    /// The tint that the items from the cover up to `screenTintEnd_` take, while `foldsScreenTint_`.
    ScreenTint screenTint_;
    std::size_t screenTintEnd_ = 0;
    bool foldsScreenTint_ = false;
    /// The still background, when it is kept: the items before `stillEnd_` from the cover on, or all items
    /// when `whole`, what they drew in the last frame, and whether `stillPicture_` holds it. A whole screen
    /// is kept as it was drawn, shades and all; the part beneath the shades without them, so that a shade
    /// that fades leaves it still.
    struct StillBackground {
        SpriteBatch::Record cover;
        SpriteBatch::Record rest;
        std::optional<Color> coverColor;
        Matrix transform;
        bool drawn = false;
        bool whole = false;
        /// While more than 0, something above the shades has moved, and only what lies beneath them is tried.
        int framesBeneathOnly = 0;
    };
    bool keepsStill_ = false;
    std::size_t stillEnd_ = 0;
    /// Whether every item from the cover on could be drawn from one picture.
    bool wholeCanBeStill_ = false;
    SpriteBatch stillBatch_;
    StillBackground still_;
    std::unique_ptr<Texture2D> stillPicture_;
    std::string name_;
    DisplayNodePtr camera_;
    DisplayNodePtr root_;
    NodeIndex spatialIndex_;
    bool enabled_ = true;
    int drawOrder_ = 0;
    /// Whether PlanDraw has collected and planned the next Draw.
    bool planned_ = false;
    std::size_t stepIndex_ = 0;
    DateTime stepTime_;
};

}  // namespace engine
