#include "engine/scene/scene_view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/calendar.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/screen_sprite_node.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine {
namespace {

constexpr int kEntriesPerIndexNode = 16;
constexpr float kHalfPixel = 0.5f;
/// How far, in pixels, a cover may stop short of the view's edge: less than to the centres of the pixels
/// there.
constexpr float kCoverSlack = 0.4f;
/// A still background is kept only where it costs more to draw than the picture that would stand for it
/// (see SpriteBatch::GetCostWithin), by a margin. A cleared cover costs next to nothing.
constexpr float kLeastStillCost = 1.15f;
/// Nor is a picture kept of fewer sprites than so many, whatever they cover: each costs the sending thread
/// about as much as the picture does.
constexpr std::size_t kLeastStillQuads = 128;
/// How long a screen on which something above the shades moved keeps only what lies beneath them, before the
/// whole screen is tried as one picture again.
constexpr int kFramesBeneathOnly = 30;

}  // namespace

SceneView::~SceneView() = default;

SceneView::SceneView(std::string name, GraphicsDevice& device)
    : device_(device),
      effect_(device),
      spriteBatch_(device),
      stillBatch_(device),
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

bool SceneView::PlanDraw() {
    planned_ = false;
    if (!enabled_ || root_->GetChildren().empty()) return false;
    const Vector2 screen(device_.GetBackBufferWidth(), device_.GetBackBufferHeight());
    effect_.SetProjection(CreateProjection(device_));
    effect_.SetView(camera_->GetInverseWorldTransform());
    context_.visibleArea = RectangleF(-screen / 2, screen).Transform(camera_->GetLocalTransform());

    drawList_.items.clear();
    CollectVisible(context_.visibleArea);
    drawList_.SortByDepth();
    PlanCover();
    PlanScreenTint();
    PlanStillBackground();
    planned_ = true;
    // A step draws one node, which need not be the cover; a target of its own is not the back buffer.
    return hasCover_ && !StepMode && !device_.GetRenderTarget();
}

void SceneView::Draw() {
    // A plan serves one Draw only: what it collected may be gone by the next.
    if (!planned_) PlanDraw();
    planned_ = false;
    if (!enabled_ || root_->GetChildren().empty()) return;

    // A node that threw in the last pass has left its batch open, and the error dialog still has to be drawn.
    if (spriteBatch_.IsOpen()) spriteBatch_.End();
    if (stillBatch_.IsOpen()) stillBatch_.Discard();

    context_.spriteBatch = &spriteBatch_;
    if (StepMode) {
        DrawStep();
    } else {
        DrawBatched();
    }
    context_.spriteBatch = nullptr;
}

void SceneView::SetKeepsStillBackground(bool keeps) {
    keepsStill_ = keeps;
    if (!keeps) {
        still_ = {};
        stillPicture_.reset();
    }
}

void SceneView::Dispose() {
    enabled_ = false;
    SetKeepsStillBackground(false);
    tintProduct_.Clear();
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
    items.push_back({depth, static_cast<std::uint32_t>(items.size()), node.get()});
}

void SceneView::DrawList::SortByDepth() {
    std::ranges::sort(items, [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    });
}

void SceneView::CollectVisible(const RectangleF& area) {
    CollectSubtree(root_, area);
    spatialIndex_.Search(
        area, [](const DisplayNodePtr& node) { return node->IsVisible(); }, drawList_);
}

void SceneView::CollectSubtree(const DisplayNodePtr& node, const RectangleF& area) {
    if (node->IsOutside(area)) return;
    if (node->IsDrawable()) drawList_.push_back(node);
    for (const DisplayNodePtr& child : node->GetChildren()) CollectSubtree(child, area);
}

void SceneView::PlanCover() {
    hasCover_ = false;
    coverColor_.reset();
    // The centre of every pixel at the edge must be covered; the nearer edge of a pixel need not be.
    const Vector2 pixel(std::abs(camera_->GetScale().x), std::abs(camera_->GetScale().y));
    const RectangleF& visible = context_.visibleArea;
    const RectangleF inner(visible.left + kCoverSlack * pixel.x, visible.top + kCoverSlack * pixel.y,
                           visible.right - kCoverSlack * pixel.x, visible.bottom - kCoverSlack * pixel.y);
    std::vector<DrawList::Item>& items = drawList_.items;
    for (std::size_t index = items.size(); index > 0; --index) {
        const DisplayNode& node = *items[index - 1].node;
        if (node.OwnsBatch() || !node.HidesArea(inner)) continue;
        cover_ = index - 1;
        hasCover_ = true;
        coverColor_ = node.GetFlatColorOver(inner);
        coverArea_ = inner;
        FoldShades();
        return;
    }
}

void SceneView::FoldShades() {
    std::vector<DrawList::Item>& items = drawList_.items;
    // Everything from the cover up to a shade must go through the shared batch with the default blend, for
    // the batch's colour scale to darken all of it.
    const auto takesScale = [](const DisplayNode& node) {
        return !node.OwnsBatch() && GetBlendState(node) == &BlendState::AlphaBlend;
    };
    std::size_t lastShade = cover_;
    bool plainBelow = true;  // nothing but the cover and the flat colours folded into it so far
    for (std::size_t index = cover_ + 1; index < items.size(); ++index) {
        DrawList::Item& item = items[index];
        const DisplayNode& node = *item.node;
        const std::optional<Color> flat = takesScale(node) ? node.GetFlatColorOver(coverArea_) : std::nullopt;
        if (flat && flat->r == 0 && flat->g == 0 && flat->b == 0) {
            item.folded = true;
            item.shade = true;
            item.colorScale = 1 - static_cast<float>(flat->a) / Color::White.a;
            lastShade = index;
            plainBelow = false;
            continue;
        }
        if (flat && plainBelow && coverColor_) {
            // A flat colour over a flat colour is one colour.
            const auto over = [&](std::uint8_t top, std::uint8_t beneath) {
                return top + (Color::White.a - flat->a) * beneath / Color::White.a;
            };
            coverColor_ = Color(over(flat->r, coverColor_->r), over(flat->g, coverColor_->g),
                                over(flat->b, coverColor_->b), Color::White.a);
            item.folded = true;
            continue;
        }
        if (!takesScale(node)) break;
        plainBelow = false;
    }
    // Each node takes the scales of all the shades above it.
    float scale = 1;
    for (std::size_t index = lastShade + 1; index > cover_; --index) {
        DrawList::Item& item = items[index - 1];
        if (item.folded) {
            scale *= item.colorScale;
        } else {
            item.colorScale = scale;
        }
    }
}

std::size_t SceneView::CountTints(std::size_t first) {
    tints_.clear();
    if (device_.GetRenderTarget()) return 0;  // a target of its own may not be opaque
    const std::vector<DrawList::Item>& items = drawList_.items;
    const auto* start = dynamic_cast<const ScreenSpriteNode*>(items[first].node);
    if (!start || !start->MultipliesScreen()) return 0;
    for (std::size_t index = first; index < items.size() && !items[index].folded; ++index) {
        const auto* next = dynamic_cast<const ScreenSpriteNode*>(items[index].node);
        if (!next || !TintProduct::CanJoin(*start, *next)) break;
        tints_.push_back(next);
    }
    return tints_.size();
}

void SceneView::PlanScreenTint() {
    foldsScreenTint_ = false;
    // The tint multiplies an opaque picture, and the colour of a cleared one cannot take it.
    if (!hasCover_ || coverColor_ || device_.GetRenderTarget()) return;
    const std::vector<DrawList::Item>& items = drawList_.items;
    for (std::size_t index = cover_ + 1; index < items.size(); ++index) {
        if (items[index].folded) continue;
        if (const std::size_t tints = CountTints(index); tints > 0) {
            FoldScreenTint(index, tints);
            return;
        }
        // A node with a batch of its own may draw with any blend. The tint may weigh its colour by the
        // target's alpha, which therefore has to stay as the cover left it.
        const DisplayNode& node = *items[index].node;
        const BlendState& blend = *GetBlendState(node);
        if (node.OwnsBatch() || GetMultiplierFold(blend) == MultiplierFold::None || !KeepsTargetOpaque(blend))
            return;
    }
}

void SceneView::FoldScreenTint(std::size_t first, std::size_t count) {
    const RectangleF area = tints_.front()->GetScreenArea();
    const bool coversScreen = area.left <= 0 && area.top <= 0 && area.right >= device_.GetBackBufferWidth() &&
                              area.bottom >= device_.GetBackBufferHeight();
    if (!coversScreen || tints_.front()->GetTexture()->IsDisposed()) return;
    screenTint_ = {
        .picture = &tintProduct_.GetPixels(tints_, device_, spriteBatch_),
        .areaTopLeft = area.GetTopLeft(),
        .areaSize = area.GetSize(),
    };
    std::vector<DrawList::Item>& items = drawList_.items;
    for (std::size_t index = first; index < first + count; ++index) items[index].folded = true;
    screenTintEnd_ = first;
    foldsScreenTint_ = true;
}

void SceneView::PlanStillBackground() {
    stillEnd_ = 0;
    wholeCanBeStill_ = false;
    // A screen tint colours the nodes by their place on the screen, and a step draws one node at a time.
    if (!keepsStill_ || !hasCover_ || foldsScreenTint_ || StepMode || device_.GetRenderTarget()) return;
    const std::vector<DrawList::Item>& items = drawList_.items;
    // Every node up to the first shade goes through the shared batch with the default blend, so they all
    // take the same colour scale; a run of screen sprites is drawn by itself.
    const auto fits = [&](std::size_t index) {
        const DisplayNode& node = *items[index].node;
        return items[index].folded || (!node.OwnsBatch() && GetBlendState(node) == &BlendState::AlphaBlend &&
                                       CountTints(index) == 0);
    };
    std::size_t end = cover_ + 1;
    std::size_t index = cover_ + 1;
    for (; index < items.size() && !items[index].shade && fits(index); ++index) {
        if (!items[index].folded) end = index + 1;
    }
    stillEnd_ = end;
    // The shades are folded into the colours of what lies beneath them.
    while (index < items.size() && fits(index)) ++index;
    wholeCanBeStill_ = index == items.size() && end < items.size();
}

std::pair<std::size_t, bool> SceneView::DrawStillBackground() {
    const std::vector<DrawList::Item>& items = drawList_.items;
    const float scale = items[cover_].colorScale;
    const bool whole = wholeCanBeStill_ && still_.framesBeneathOnly == 0;
    if (!whole && still_.framesBeneathOnly > 0) --still_.framesBeneathOnly;
    const std::size_t end = whole ? items.size() : stillEnd_;
    // The cover goes through a batch of its own, the rest through the shared batch, where the nodes above
    // can still hide parts of it. Beneath the shades they draw in their own colours, and the shades darken
    // the whole; a whole screen draws each in the colours of the shades above it.
    if (!coverColor_) {
        stillBatch_.Begin(&BlendState::Opaque, kSamplerState, &effect_);
        context_.spriteBatch = &stillBatch_;
        items[cover_].node->Draw(context_);
        context_.spriteBatch = &spriteBatch_;
        if (whole) stillBatch_.ScaleColorsSoFar(scale);
    }
    const std::optional<Color> coverColor =
        whole && coverColor_ ? std::optional(SpriteBatch::ScaleColor(*coverColor_, scale)) : coverColor_;
    spriteBatch_.SetColorScale(1);
    spriteBatch_.Begin(DefaultBlendState, kSamplerState, &effect_);
    for (std::size_t index = cover_ + 1; index < end; ++index) {
        if (items[index].folded) continue;
        if (whole) spriteBatch_.SetColorScale(items[index].colorScale);
        items[index].node->Draw(context_);
    }
    spriteBatch_.SetColorScale(1);

    const RectangleF& visible = context_.visibleArea;
    const Vector2 low(visible.left, visible.top);
    const Vector2 high(visible.right, visible.bottom);
    const float unitsPerPixel = std::abs(camera_->GetScale().x);
    const float cost = (coverColor_ ? 0 : stillBatch_.GetCostWithin(low, high, unitsPerPixel)) +
                       spriteBatch_.GetCostWithin(low, high, unitsPerPixel);
    const std::size_t quads = (coverColor_ ? 0 : stillBatch_.GetQuadCount()) + spriteBatch_.GetQuadCount();
    const bool worth =
        (cost >= kLeastStillCost * (high.x - low.x) * (high.y - low.y) || quads >= kLeastStillQuads) &&
        device_.CanCopyBackBuffer();
    const bool same = still_.whole == whole && still_.coverColor == coverColor &&
                      still_.transform == effect_.GetWorldViewProjection() &&
                      (coverColor_ || stillBatch_.Matches(still_.cover)) && spriteBatch_.Matches(still_.rest);
    if (!worth || !same) {
        // Changing, or cheap: drawn as it is, and remembered to be compared with the next frame. What moves
        // above the shades is likely to go on moving.
        if (whole && still_.whole && worth) still_.framesBeneathOnly = kFramesBeneathOnly;
        still_.drawn = false;
        still_.whole = whole;
        still_.coverColor = coverColor;
        still_.transform = effect_.GetWorldViewProjection();
        if (coverColor_) {
            device_.Clear(SpriteBatch::ScaleColor(*coverColor_, scale));
        } else {
            stillBatch_.CopyTo(still_.cover);
            if (!whole) stillBatch_.ScaleColorsSoFar(scale);
            stillBatch_.End();
        }
        spriteBatch_.CopyTo(still_.rest);
        if (!whole) spriteBatch_.ScaleColorsSoFar(scale);
        return {end, true};
    }
    const Rectangle viewport = device_.GetViewport();
    if (!still_.drawn) {
        // The same as in the last frame: it is likely to stay so, and is kept, as it is drawn on the screen.
        if (coverColor) {
            device_.Clear(*coverColor);
        } else {
            stillBatch_.End();
        }
        spriteBatch_.End();
        if (!stillPicture_ || stillPicture_->GetPixelWidth() != viewport.width ||
            stillPicture_->GetPixelHeight() != viewport.height) {
            stillPicture_.reset();
            stillPicture_ = std::make_unique<Texture2D>(device_, viewport.width, viewport.height);
        }
        device_.CopyBackBufferTo(*stillPicture_);
        still_.drawn = true;
    } else {
        if (!coverColor_) stillBatch_.Discard();
        spriteBatch_.Discard();
    }
    // Each texel lands on its pixel, so the picture comes out as it was drawn, and the nearest texel is the
    // one to read.
    stillBatch_.Begin(&BlendState::Opaque, SamplerState::PointClamp);
    stillBatch_.Draw(*stillPicture_, Rectangle{0, 0, viewport.width, viewport.height}, std::nullopt,
                     SpriteBatch::ScaleColor(Color::White, whole ? 1 : scale), 0, {},
                     SpriteEffects::FlipVertically);
    stillBatch_.End();
    return {end, false};
}

void SceneView::DrawBatched() {
    PerformanceOverlay* overlay = EngineServices::PerformanceOverlay;
    // Also when a node throws, so that the next pass starts without the tint.
    const struct TintScope {
        SpriteBatch& batch;
        ~TintScope() { batch.SetScreenTint(nullptr); }
    } tintScope{spriteBatch_};
    // Null while the shared batch is closed.
    const BlendState* openBlend = nullptr;
    SamplerState openSampler = kSamplerState;
    const std::vector<DrawList::Item>& items = drawList_.items;
    std::size_t first = hasCover_ ? cover_ : 0;
    if (stillEnd_ == 0 && stillPicture_) {
        // Nothing still to keep, as in a level beneath its controls: the picture's memory goes back.
        stillPicture_.reset();
        still_ = {};
    }
    if (stillEnd_ > 0) {
        const auto [end, open] = DrawStillBackground();
        if (open) openBlend = DefaultBlendState;
        if (overlay) {
            for (std::size_t index = cover_; index < end; ++index) {
                if (!items[index].folded) overlay->CountDrawnItem(*items[index].node);
            }
        }
        first = end;
    }
    for (std::size_t index = first; index < items.size(); ++index) {
        const DrawList::Item& item = items[index];
        if (foldsScreenTint_ && index == screenTintEnd_) {
            if (std::exchange(openBlend, nullptr)) spriteBatch_.End();
            spriteBatch_.SetScreenTint(nullptr);
        }
        if (item.folded) continue;
        DisplayNode& node = *item.node;
        const bool cover = hasCover_ && index == cover_;
        if (cover && foldsScreenTint_) spriteBatch_.SetScreenTint(&screenTint_);
        if (cover && coverColor_) {
            // One colour over the whole target is what clearing it gives, for next to nothing.
            if (std::exchange(openBlend, nullptr)) spriteBatch_.End();
            device_.Clear(SpriteBatch::ScaleColor(*coverColor_, item.colorScale));
            continue;
        }
        // The cover's colour is opaque wherever it is drawn, so blending would change nothing.
        const BlendState* blend = cover              ? &BlendState::Opaque
                                  : node.OwnsBatch() ? nullptr
                                                     : GetBlendState(node);
        const SamplerState sampler = node.GetSamplerState();
        if (blend != openBlend || (blend && sampler != openSampler)) {
            if (openBlend) spriteBatch_.End();
            if (blend) spriteBatch_.Begin(blend, sampler, &effect_);
            openBlend = blend;
            openSampler = sampler;
        }
        spriteBatch_.SetColorScale(item.colorScale);
        if (const std::size_t tints = cover ? 0 : CountTints(index); tints > 1) {
            tintProduct_.Draw(tints_, device_, spriteBatch_);
            index += tints - 1;
        } else {
            node.Draw(context_);
        }
        if (cover) {
            // The cover, over the whole view, is the costliest layer to shade. Handed over at once, it is
            // shaded on a software renderer's own threads while the rest of the frame is sent.
            spriteBatch_.End();
            openBlend = nullptr;
            device_.Flush();
        }
        if (overlay) overlay->CountDrawnItem(node);
    }
    spriteBatch_.SetColorScale(1);
    if (openBlend) spriteBatch_.End();
}

void SceneView::DrawStep() {
    if (drawList_.items.empty()) return;
    stepIndex_ %= drawList_.items.size();
    DisplayNode& node = *drawList_.items[stepIndex_].node;

    // Dark text would not show on the empty screen.
    auto* text = dynamic_cast<TextNode*>(&node);
    const Color textColor = text ? text->GetColor() : Color::White;
    if (text) text->SetColor(Color::White);

    // The analyser takes a failed cast of the node's address for a null node, which a reference never is.
    if (!node.OwnsBatch())  // NOLINT(clang-analyzer-core.CallAndMessage)
        spriteBatch_.Begin(GetBlendState(node), SamplerState::LinearClamp, &effect_);
    node.Draw(context_);
    if (!node.OwnsBatch()) spriteBatch_.End();

    if (text) text->SetColor(textColor);

    const DateTime now = Calendar::UtcNow();
    if (now > stepTime_ + StepInterval) {
        stepTime_ = now;
        ++stepIndex_;
    }
}

}  // namespace engine
