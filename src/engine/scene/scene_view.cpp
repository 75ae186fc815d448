/*
 * Gathers the visible nodes of a tree and of a spatial index into one list per pass, sorts it by
 * depth and draws it through a sprite batch. `Draw` sets up projection, visible area and view,
 * `CollectVisible` fills the list, and `DrawBatched` or `DrawStep` submits it. The list holds raw
 * pointers, so the nodes must stay alive until the pass ends.
 */
#include "engine/scene/scene_view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/calendar.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "framework/graphics/graphics_device.hpp"

namespace engine {
namespace {

constexpr int kEntriesPerIndexNode = 16;
constexpr float kHalfPixel = 0.5f;

}  // namespace

SceneView::~SceneView() = default;

// `name_` is declared before `spatialIndex_`, so it is already set when the index's label is built
// from it; the parameter has been moved from by then.
SceneView::SceneView(std::string name, GraphicsDevice& device)
    : device_(device),
      effect_(device),
      spriteBatch_(device),
      name_(std::move(name)),
      camera_(std::make_shared<DisplayNode>()),
      root_(std::make_shared<DisplayNode>(RectangleF::Infinite)),
      spatialIndex_(kEntriesPerIndexNode, {}, "index of " + name_),
      stepTime_(Calendar::UtcNow()) {
    effect_.SetVertexColorEnabled(true);
    effect_.SetTextureEnabled(true);
    context_.graphicsDevice = &device;
    context_.effect = &effect_;
}

void SceneView::Draw() {
    if (!enabled_ || root_->GetChildren().empty()) return;
    // A node that threw in the last pass has left its batch open, and the error dialog still has to be drawn.
    if (spriteBatch_.IsOpen()) spriteBatch_.End();
    drawList_.items.clear();

    const Vector2 screen(device_.GetBackBufferWidth(), device_.GetBackBufferHeight());
    effect_.SetProjection(CreateProjection(device_));
    // With a back buffer of 800 by 600 this starts as a rectangle at (-400, -300) of that size,
    // which the camera's transform then carries into the world.
    context_.visibleArea = RectangleF(-screen / 2, screen).Transform(camera_->GetLocalTransform());
    context_.spriteBatch = &spriteBatch_;
    CollectVisible(context_.visibleArea);
    effect_.SetView(camera_->GetInverseWorldTransform());
    drawList_.SortByDepth();
    if (StepMode) {
        DrawStep();
    } else {
        DrawBatched();
    }
    context_.spriteBatch = nullptr;
    // Drops the raw pointers of this pass but keeps the vector's capacity for the next one.
    drawList_.items.clear();
}

// Disabling comes first, so `Draw` returns at once. The loop counts on `SetParent(nullptr)` taking
// the child off the root's list, and works from the back.
void SceneView::Dispose() {
    enabled_ = false;
    spatialIndex_.Clear();
    while (!root_->GetChildren().empty()) root_->GetChildren().back()->SetParent(nullptr);
}

Matrix SceneView::CreateProjection(int width, int height) {
    return Matrix::CreateScale(1, -1) *
           Matrix::CreateOrthographic(static_cast<float>(width), static_cast<float>(height), 0, 1) *
           Matrix::CreateTranslation(-kHalfPixel, -kHalfPixel);
}

Matrix SceneView::CreateProjection(const GraphicsDevice& device) {
    return CreateProjection(device.GetBackBufferWidth(), device.GetBackBufferHeight());
}

const BlendState* SceneView::GetBlendState(const DisplayNode& node) {
    const BlendState* own = node.GetBlendState();
    return own ? own : DefaultBlendState;
}

void SceneView::DrawList::push_back(const DisplayNodePtr& node) {
    // A depth that is not a number has no place in an order, and would derail the sort.
    const float depth = std::isnan(node->GetWorldDepth()) ? 0 : node->GetWorldDepth();
    // The sequence is the position at which the node was collected, before any sorting.
    items.push_back({depth, static_cast<std::uint32_t>(items.size()), node.get()});
}

// Depths 2, 1, 1 with sequences 0, 1, 2 come out as sequences 1, 2, 0.
void SceneView::DrawList::SortByDepth() {
    std::ranges::sort(items, [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    });
}

// The tree is collected first, so at equal depth its nodes are drawn before those of the index.
void SceneView::CollectVisible(const RectangleF& area) {
    CollectSubtree(root_, area);
    spatialIndex_.Search(
        area, [](const DisplayNodePtr& node) { return node->IsVisible(); }, drawList_);
}

// A node outside the area cuts off its whole subtree, while one that is merely not drawable is
// still descended into. Parents are added before their children, which is the order that equal
// depths keep.
void SceneView::CollectSubtree(const DisplayNodePtr& node, const RectangleF& area) {
    if (node->IsOutside(area)) return;
    if (node->IsDrawable()) drawList_.push_back(node);
    for (const DisplayNodePtr& child : node->GetChildren()) CollectSubtree(child, area);
}

// `open` says whether the shared batch is open. Take nodes A and B with blend X, C with its own
// batch, and D with blend Y: the batch begins before A, B joins it, it ends before C, begins again
// with Y before D, and ends after the loop.
void SceneView::DrawBatched() {
    PerformanceOverlay* overlay = EngineServices::PerformanceOverlay;
    bool open = false;
    const BlendState* current = DefaultBlendState;
    for (const DrawList::Item& item : drawList_.items) {
        DisplayNode& node = *item.node;
        const BlendState* blend = GetBlendState(node);
        bool end = false;
        bool begin = false;
        if (open) {
            if (node.OwnsBatch()) {
                end = true;
            } else if (blend != current) {
                end = true;
                begin = true;
            }
        } else {
            begin = !node.OwnsBatch();
        }
        open = !node.OwnsBatch();
        // Also set for a node that owns its batch. That has no effect on the next node, since
        // `current` is compared only while the shared batch is open.
        current = blend;
        if (end) spriteBatch_.End();
        if (begin) spriteBatch_.Begin(blend, kSamplerState, &effect_);
        node.Draw(context_);
        if (overlay) overlay->CountDrawnItem(node);
    }
    if (open) spriteBatch_.End();
}

void SceneView::DrawStep() {
    if (drawList_.items.empty()) return;
    // The list can be shorter than in the last pass: index 7 with 5 nodes becomes 2. The check
    // above keeps this from dividing by zero.
    stepIndex_ %= drawList_.items.size();
    DisplayNode& node = *drawList_.items[stepIndex_].node;

    // Dark text would not show on the empty screen.
    auto* text = dynamic_cast<TextNode*>(&node);
    const Color textColor = text ? text->GetColor() : Color::White;
    if (text) text->SetColor(Color::White);

    // The analyser takes a failed cast of the node's address for a null node, which a reference never is.
    if (!node.OwnsBatch())  // NOLINT(clang-analyzer-core.CallAndMessage)
        spriteBatch_.Begin(GetBlendState(node), kStepSamplerState, &effect_);
    node.Draw(context_);
    if (!node.OwnsBatch()) spriteBatch_.End();

    if (text) text->SetColor(textColor);

    const DateTime now = Calendar::UtcNow();
    // Moves on by at most one node per pass, however many intervals have gone by.
    if (now > stepTime_ + StepInterval) {
        stepTime_ = now;
        ++stepIndex_;
    }
}

}  // namespace engine
