#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/json.hpp"
#include "publisher/bubblegui/gl/opengl_view.hpp"
#include "publisher/bubblegui/gl/update_proxy.hpp"

namespace bubblegui {

/// Runs the GUI at a fixed rate: one tick for every `frameInterval` game updates (2: 30 a second). Each tick
/// updates the scene unless paused and then renders, so a paused GUI keeps showing a frozen scene. The time
/// step handed on is fixed, frameInterval / 60 s, whatever the ticks really took; a tick ten times later than
/// expected is only logged. Subclasses fill in `Update`, `DrawInRect` and `OnSetupView`.
class OpenGLViewController : public UpdateProxyDelegate, public OpenGLViewDelegate {
public:
    /// Seconds on a steady clock; for the late-tick warning only.
    using Clock = std::function<double()>;

    /// Ticking from the start; the dictionary is not read here.
    explicit OpenGLViewController(const Json& dictionary);
    OpenGLViewController(const OpenGLViewController&) = delete;
    OpenGLViewController& operator=(const OpenGLViewController&) = delete;
    virtual ~OpenGLViewController();

    /// Becomes the view's delegate. The view is added to the game's overlays by whoever shows the GUI.
    void SetView(std::unique_ptr<OpenGLView> view);
    OpenGLView* GetView() const { return view_.get(); }

    void DoUpdate() override;
    /// The scene's update, once a tick unless paused.
    virtual void Update() {}
    void DrawInRect(OpenGLView& /*view*/, const RectF& /*bounds*/) override {}
    void OnSetupView() override {}
    void OnGameUpdate() override { proxy_.Advance(); }
    virtual void OnRotate() {}
    void Render();

    /// Game updates per tick.
    void SetFrameInterval(std::uint8_t frameInterval);
    std::uint8_t GetFrameInterval() const { return frameInterval_; }
    void SetUpdateMethod(std::uint8_t method);
    std::uint8_t GetUpdateMethod() const { return proxy_.GetUpdateMethod(); }
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    bool IsUpdating() const { return proxy_.IsUpdating(); }

    void StartUpdateAndRender();
    void StopUpdateAndRender() { proxy_.StopUpdating(); }
    void WillResignActive() { StopUpdateAndRender(); }
    void DidBecomeActive() { StartUpdateAndRender(); }
    void DidEnterBackground() {}
    void DidRotate();

    void UpdateTimestamps();
    /// False, after a log line, when the last tick came ten expected intervals or more after the one before.
    bool CheckTimeSinceLastUpdateIsWithinTolerance() const;
    /// The fixed step: frameInterval / 60 s.
    double GetTimeSinceLastUpdate() const { return timeStep_; }
    void SetClock(Clock clock);

private:
    double timeStep_ = 2.0 / 60;
    std::uint8_t frameInterval_ = 2;
    bool paused_ = false;
    UpdateProxy proxy_;
    Clock clock_;
    double lastUpdateEndTimestamp_ = 0;
    std::optional<double> currentUpdateStartTimestamp_;
    std::unique_ptr<OpenGLView> view_;
};

}  // namespace bubblegui
