/*
 * Measures and shows the frame rate, times named blocks and counts texture changes among drawn
 * nodes. Update applies a requested switch and starts a new timing period, Draw samples the time
 * since the previous draw, and ResetFrameCounters publishes the finished counts. Blocks nest as a
 * stack: BeginBlock pushes a stopwatch and EndBlock pops the innermost, whatever name it is given.
 */
#include "engine/scene/performance_overlay.hpp"

#include <fmt/format.h>

#include <functional>
#include <utility>

#include "engine/content/asset_cache.hpp"
#include "engine/content/content_format.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/scene/nodes/texture_node.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/sprite_font.hpp"

namespace engine {
namespace {

constexpr std::string_view kOwnBlock = "overlay";
constexpr Vector2 kTextPositionPixels{1, 1};
/// White shows as the inverse of what lies beneath it, readable on any background.
constexpr BlendState kOverlayBlendState{Blend::InverseDestinationColor, Blend::InverseSourceAlpha};

}  // namespace

PerformanceOverlay::PerformanceOverlay(Game& game) : DrawableGameComponent(game) {}

PerformanceOverlay::~PerformanceOverlay() = default;

void PerformanceOverlay::BeginBlock(std::string_view /*name*/) {
    if (active_) openBlocks_.emplace_back();
}

TimeSpan PerformanceOverlay::EndBlock(std::string_view name) {
    if (!active_ || openBlocks_.empty()) return TimeSpan::Zero();

    auto stats = blockTotals_.find(name);
    if (stats == blockTotals_.end()) stats = blockTotals_.emplace(name, TimingStats()).first;
    stats->second.total += openBlocks_.back().GetElapsed();
    openBlocks_.pop_back();
    // The answer is the sum for the name, so a block run twice at 2 ms and 3 ms gives 5 ms the
    // second time.
    return stats->second.total;
}

void PerformanceOverlay::ResetFrameCounters() {
    finished_ = std::exchange(counting_, {});
    // Makes the first textured node of each frame start a new batch.
    lastTexture_ = nullptr;
}

const Texture2D* PerformanceOverlay::GetTexture(const DisplayNode& node) {
    if (const auto* sprite = dynamic_cast<const SpriteNode*>(&node)) return sprite->GetTexture();
    if (const auto* tiled = dynamic_cast<const TextureNode*>(&node)) return tiled->GetTexture().get();
    return dynamic_cast<const RectangleNode*>(&node) ? RectangleNode::GetPixelTexture() : nullptr;
}

int PerformanceOverlay::CompareByTexture(const DisplayNode& a, const DisplayNode& b) {
    const Texture2D* first = GetTexture(a);
    const Texture2D* second = GetTexture(b);
    if (first == second) return 0;
    // `std::less` orders unrelated pointers consistently, which the plain operator does not
    // promise.
    return std::less<>()(first, second) ? -1 : 1;
}

void PerformanceOverlay::Update(const GameTime& /*gameTime*/) {
    BeginBlock(kOwnBlock);
    if (requested_ && !active_) {
        EnsureLoaded();
        // Drops stopwatches left open when the overlay was last switched off.
        openBlocks_.clear();
        sinceLastDraw_.Restart();
    }
    active_ = requested_;
    if (!active_) return;

    // Cleared before the overlay's own block ends, so that its time counts towards the new period.
    for (auto& [name, stats] : blockTotals_) stats.total = TimeSpan::Zero();
    EndBlock(kOwnBlock);
}

void PerformanceOverlay::Draw(const GameTime& /*gameTime*/) {
    if (!active_) return;

    frameRate_.AddSample(static_cast<float>(sinceLastDraw_.GetElapsed().GetTotalSeconds()));
    // Restarted before the text is drawn, so the next sample includes that work too.
    sinceLastDraw_.Restart();

    spriteBatch_->Begin(&kOverlayBlendState);
    spriteBatch_->DrawString(*font_, fmt::format("{:.0f} fps", frameRate_.GetFrameRate()),
                             kTextPositionPixels, Color::White);
    spriteBatch_->End();
}

void PerformanceOverlay::EnsureLoaded() {
    // The batch is created last and so tells that both are loaded; if loading the font throws, the
    // next attempt starts over.
    if (spriteBatch_) return;
    font_ = EngineServices::AssetCache->Get<SpriteFont>(format::font::kOverlay);
    spriteBatch_ = std::make_unique<SpriteBatch>(GetGraphicsDevice());
}

void PerformanceOverlay::CountTexture(const Texture2D* texture) {
    if (!texture) return;
    // Nodes without a texture do not break a run. Two nodes of one texture, one of another and one
    // of the first again make 4 items in 3 batches.
    if (std::exchange(lastTexture_, texture) != texture) ++counting_.batches;
    ++counting_.items;
}

}  // namespace engine
