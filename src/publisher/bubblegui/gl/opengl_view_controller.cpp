/*
 * Turns game updates into GUI ticks. The view passes each game update to this controller, which
 * advances the proxy; the proxy calls DoUpdate when a tick is due, and that updates the scene and
 * has the view render. The controller owns the view and is its delegate, so it detaches itself
 * whenever the view is replaced or the controller goes away.
 */
#include "publisher/bubblegui/gl/opengl_view_controller.hpp"

#include <chrono>

#include "base/log.hpp"
#include "publisher/bubblegui/gl/gl_state_scope.hpp"

namespace bubblegui {
namespace {

constexpr double kRefreshesPerSecond = 60;
constexpr double kLateTickFactor = 10;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

OpenGLViewController::OpenGLViewController(const Json& /*dictionary*/)
    : proxy_(this, 0, 2), clock_(SteadySeconds) {
    UpdateTimestamps();
}

OpenGLViewController::~OpenGLViewController() {
    // Both links back to this object are cut before its members are destroyed, so neither the
    // proxy nor the view can call into it meanwhile.
    proxy_.SetDelegate(nullptr);
    proxy_.StopUpdating();
    if (view_) view_->SetDelegate(nullptr);
}

void OpenGLViewController::SetView(std::unique_ptr<OpenGLView> view) {
    if (view_) view_->SetDelegate(nullptr);
    view_ = std::move(view);
    if (view_) view_->SetDelegate(this);
}

void OpenGLViewController::DoUpdate() {
    UpdateTimestamps();
    CheckTimeSinceLastUpdateIsWithinTolerance();
    if (!paused_) {
        // Nodes make sprites and textures while they update.
        const GlStateScope scope;
        // The state scope closes before Render, whose passes save the state for themselves.
        Update();
    }
    Render();
}

void OpenGLViewController::Render() {
    if (view_) view_->Display();
}

void OpenGLViewController::SetFrameInterval(std::uint8_t frameInterval) {
    // An interval of 0 would give a time step of 0. An interval of 3 gives 1 / (60 / 3) = 0.05 s.
    if (frameInterval == frameInterval_ || frameInterval == 0) return;
    frameInterval_ = frameInterval;
    timeStep_ = 1 / (kRefreshesPerSecond / frameInterval_);
    // The proxy receives the interval only when it is started, so it has to be restarted. This
    // also starts a controller that had been stopped.
    StopUpdateAndRender();
    StartUpdateAndRender();
}

void OpenGLViewController::SetUpdateMethod(std::uint8_t method) {
    if (method == proxy_.GetUpdateMethod()) return;
    StopUpdateAndRender();
    proxy_.SetUpdateMethod(method);
    StartUpdateAndRender();
}

void OpenGLViewController::StartUpdateAndRender() {
    // Makes the next tick measure from here, so the time spent stopped does not count as a late
    // tick.
    UpdateTimestamps();
    proxy_.StartUpdating(frameInterval_);
}

void OpenGLViewController::DidRotate() {
    if (view_) view_->SetNeedsLayout();
    OnRotate();
}

// The previous start moves into lastUpdateEndTimestamp_. With no previous start both become now,
// and the elapsed time is 0.
void OpenGLViewController::UpdateTimestamps() {
    const double now = clock_();
    lastUpdateEndTimestamp_ = currentUpdateStartTimestamp_.value_or(now);
    currentUpdateStartTimestamp_ = now;
}

// At an interval of 2 the expected time is about 0.033 s and the threshold about 0.33 s. DoUpdate
// ignores the result, so a late tick still runs.
bool OpenGLViewController::CheckTimeSinceLastUpdateIsWithinTolerance() const {
    const double elapsed = currentUpdateStartTimestamp_.value_or(0) - lastUpdateEndTimestamp_;
    const double expected = 1 / (kRefreshesPerSecond / frameInterval_);
    const double threshold = expected * kLateTickFactor;
    if (elapsed < threshold) return true;
    LogWarning(
        "[Rivave] WARNING: Update from displaylink/timer longer than expected. [Timestep = {:.4f}, "
        "Expected = {:.4f}, Threshold = {:.4f}, FrameInterval = {}]",
        elapsed, expected, threshold, frameInterval_);
    return false;
}

void OpenGLViewController::SetClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(SteadySeconds);
    // Readings from two clocks cannot be compared, so the old one is dropped first.
    currentUpdateStartTimestamp_.reset();
    UpdateTimestamps();
}

}  // namespace bubblegui
