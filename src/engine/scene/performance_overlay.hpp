#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/calendar.hpp"
#include "base/strings.hpp"
#include "base/time_span.hpp"
#include "engine/prelude.hpp"
#include "engine/scene/frame_rate_counter.hpp"
#include "framework/game/drawable_game_component.hpp"

namespace framework {
class SpriteBatch;
class SpriteFont;
class Texture2D;
}  // namespace framework

namespace engine {

class DisplayNode;

/// Shows the frame rate in the top-left corner. While it is shown it also counts runs of nodes that share a
/// texture, and adds up the time of named blocks; otherwise all of that costs next to nothing.
class PerformanceOverlay : public DrawableGameComponent {
public:
    explicit PerformanceOverlay(Game& game);
    ~PerformanceOverlay() override;

    /// Whether the overlay is asked for; it follows at its next update. Not the component's `IsEnabled`.
    bool IsOverlayEnabled() const { return requested_; }
    void SetOverlayEnabled(bool enabled) { requested_ = enabled; }
    bool IsActive() const { return active_; }

    void BeginBlock(std::string_view name);
    /// Closes the innermost open block, if any, and answers the time spent under that name since the
    /// overlay's last update.
    TimeSpan EndBlock(std::string_view name);

    /// The scene view reports every node that it has drawn.
    void CountDrawnItem(const DisplayNode& node) {
        if (active_) CountTexture(GetTexture(node));
    }
    /// Ends the counting of a frame. The game calls it once per draw.
    void ResetFrameCounters();
    /// The counts of the last finished frame.
    int GetBatchCount() const { return finished_.batches; }
    int GetItemCount() const { return finished_.items; }

    /// The texture of a sprite, rectangle or texture node; null for any other.
    static const Texture2D* GetTexture(const DisplayNode& node);
    /// -1, 0 or 1: an order that brings nodes of one texture together, those without any first.
    static int CompareByTexture(const DisplayNode& a, const DisplayNode& b);

    void Update(const GameTime& gameTime) override;
    void Draw(const GameTime& gameTime) override;

private:
    struct TimingStats {
        TimeSpan total;
    };
    struct FrameCounts {
        int batches = 0;
        int items = 0;
    };

    void EnsureLoaded();
    void CountTexture(const Texture2D* texture);

    std::unique_ptr<SpriteBatch> spriteBatch_;
    std::shared_ptr<SpriteFont> font_;
    FrameRateCounter frameRate_;
    /// The loop's steps are all equally long, so only the real time between draws shows a slow machine.
    Stopwatch sinceLastDraw_;
    const Texture2D* lastTexture_ = nullptr;
    FrameCounts counting_;
    FrameCounts finished_;
    StringMap<TimingStats> blockTotals_;
    std::vector<Stopwatch> openBlocks_;
    bool active_ = false;
    bool requested_ = false;
};

}  // namespace engine
