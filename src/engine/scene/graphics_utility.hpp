#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/lifetime.hpp"
#include "base/task.hpp"
#include "engine/prelude.hpp"
#include "framework/game/drawable_game_component.hpp"
#include "framework/graphics/image.hpp"

namespace framework {
class Texture2D;
}

namespace engine {

class IRenderView;

/// Composes the frame: clears it to black, draws the registered views, then runs what was waiting for the
/// finished picture. Whatever was drawn earlier in the frame is lost.
class GraphicsUtility : public DrawableGameComponent {
public:
    explicit GraphicsUtility(Game& game) : DrawableGameComponent(game) {}

    /// One white pixel, for rectangles. Null until the component is initialised.
    const std::shared_ptr<Texture2D>& GetWhiteTexture() const { return whiteTexture_; }
    void SetWhiteTexture(std::shared_ptr<Texture2D> texture) { whiteTexture_ = std::move(texture); }

    /// The view stays its owner's. Views of equal draw order are drawn in the order they were added.
    /// Throws `std::invalid_argument` for null and `std::logic_error` for a view that is registered.
    void AddView(IRenderView* view);
    /// False when it was not registered.
    bool RemoveView(const IRenderView* view);
    bool HasView(std::string_view name) const;

    /// Runs once, after the views of the next frame are drawn.
    void AddPostDrawAction(std::function<void()> action) { postDrawActions_.push_back(std::move(action)); }

    /// The next frame, opaque and top row first. Nothing when a capture is under way already.
    Task<std::optional<Image>> CaptureScreenAsync();
    /// True while a capture or a post-draw action waits for the next frame to be drawn.
    bool IsAwaitingDraw() const { return pendingCapture_.has_value() || !postDrawActions_.empty(); }

    void Initialize() override;
    void Draw(const GameTime& gameTime) override;
    void Dispose() override;

protected:
    void LoadContent() override;
    void UnloadContent() override;

private:
    void SortViews();
    void CaptureScreen();
    void OnDeviceReset();

    std::shared_ptr<Texture2D> whiteTexture_;
    std::vector<IRenderView*> views_;
    /// This frame's views in draw order. One that is removed meanwhile becomes null.
    std::vector<IRenderView*> sortedViews_;
    std::vector<std::function<void()>> postDrawActions_;
    std::optional<TaskSource<std::optional<Image>>> pendingCapture_;
    Lifetime lifetime_;
};

}  // namespace engine
