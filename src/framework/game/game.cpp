/*
 * Drives the game in fixed steps and carries its components from start to destruction. Run handles
 * window events, asks the FramePacer how many updates are due, performs them through StepUpdate
 * and then shows one frame; an inactive game instead makes a single step and waits. Both steps
 * call Start, so initialisation comes before the first of them however the game is driven. Exit
 * only sets a flag that the loop checks, and Close then announces the end before Shutdown disposes
 * the components. They stay in memory until the destructor.
 */
#include "framework/game/game.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "base/frame_disposal.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/media_player.hpp"
#include "framework/game/event_pump.hpp"
#include "framework/game/frame_pacer.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/game_window.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/input/input_hub.hpp"

namespace framework {
namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;

/// How often an inactive game looks at its main-thread queue.
constexpr TimeSpan kInactivePollInterval = TimeSpan::FromMilliseconds(100);

}  // namespace

Game::Game() : platform_(GamePlatform::Require()) {}

Game::~Game() {
    Shutdown();
    // These are plain pointers into the components destroyed below.
    drawables_.clear();
    while (!components_.empty()) {
        // Components go in reverse order. This one has left the list but lives until the end of
        // the round, past the flush.
        const std::unique_ptr<GameComponent> last = std::move(components_.back());
        components_.pop_back();
        FrameDisposal::Flush();  // what waits there may still need this component
    }
    FrameDisposal::Flush();

    // The platform is left as it was found, for the next game.
    platform_.GetMediaPlayer().Stop();
    platform_.GetAudioDevice().Resume();
    platform_.GetInput().Reset();
}

GameWindow& Game::GetWindow() const {
    return platform_.GetWindow();
}

GraphicsDevice& Game::GetGraphicsDevice() const {
    return platform_.GetGraphicsDevice();
}

OverlayStack& Game::GetOverlays() const {
    return platform_.GetOverlays();
}

void Game::Adopt(std::unique_ptr<GameComponent> component) {
    if (auto* drawable = dynamic_cast<DrawableGameComponent*>(component.get()))
        drawables_.push_back(drawable);
    components_.push_back(std::move(component));
    // Until Start has finished Initialize, new components only join the list, and the passes in
    // Start reach them.
    if (running_) InitializeNewComponents();
}

// The count moves on before the call, so no component is initialised twice, even if one adds
// another from its Initialize. If the component at index 1 of three does so in a running game, the
// nested call initialises 2 and 3 before 1 has finished.
void Game::InitializeNewComponents() {
    while (initializedCount_ < components_.size()) components_[initializedCount_++]->Initialize();
}

void Game::Initialize() {
    InitializeNewComponents();
}

// These loops go by index because a component may add another.

void Game::Update(const GameTime& gameTime) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->IsEnabled()) components_[i]->Update(gameTime);
    }
}

void Game::Draw(const GameTime& gameTime) {
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        if (drawables_[i]->IsVisible()) drawables_[i]->Draw(gameTime);
    }
}

void Game::Dispose() {
    while (disposedCount_ < components_.size()) {
        // One failure must not keep the rest from saving and letting go.
        try {
            // Counting first means that a component that throws is passed over rather than tried
            // again.
            components_[disposedCount_++]->Dispose();
        } catch (...) {
            LogError("A component failed to shut down: {}", DescribeFailure(std::current_exception()));
        }
    }
    FrameDisposal::Flush();
}

void Game::Start() {
    // Set before the work, so a step called from within Initialize does not start the game again.
    // After a failed start running_ stays false, and Close does not raise Exiting.
    if (std::exchange(started_, true)) return;
    Initialize();
    running_ = true;
    // Catches components that an override of Initialize added after calling the base.
    InitializeNewComponents();
}

void Game::StepUpdate() {
    if (shutDown_) return;
    Start();
    CheckAudioConnection();
    platform_.GetMediaPlayer().Update();
    if (active_) {
        // Game time moves only here, so it stands still while the game is inactive.
        time_ = {time_.total + kFixedStep, kFixedStep};
        platform_.GetInput().BeginUpdate();
        platform_.GetAudioDevice().Advance(kFixedStep);
        PumpMainThread(kFixedStep);
        Update(time_);
        GetOverlays().Update(time_);
    } else {
        // Queued calls are still served, but no time passes for them.
        PumpMainThread(TimeSpan::Zero());
    }
    FrameDisposal::Flush();
}

bool Game::StepDraw() {
    if (shutDown_) return false;
    Start();
    if (std::exchange(drawSuppressed_, false)) return false;
    GraphicsDevice& device = GetGraphicsDevice();
    device.BeginFrame();
    Draw(time_);
    GetOverlays().Draw(device);
    FrameDisposal::Flush();
    return true;
}

void Game::SetActive(bool active) {
    // Losing the focus and being minimised give the same notice; the handlers must hear of it
    // once.
    if (active == active_) return;
    active_ = active;
    // Done before the handlers run. A key let go while another window has the focus would
    // otherwise seem held.
    if (!active) platform_.GetInput().ReleaseAll();
    try {
        (active ? Activated : Deactivated).Raise();
    } catch (...) {
        OnStepFailure(std::current_exception());
    }
}

void Game::CheckAudioConnection() {
    try {
        platform_.GetAudioDevice().CheckConnection();
    } catch (...) {
        OnStepFailure(std::current_exception());
    }
}

// With the default OnStepFailure the exception leaves the step; if an override returns, the step
// carries on.
void Game::PumpMainThread(TimeSpan elapsed) {
    try {
        MainThread::Pump(elapsed);
    } catch (...) {
        OnStepFailure(std::current_exception());
    }
}

void Game::Run() {
    Start();
    FramePacer pacer{Ticks(kFixedStep.GetTicks())};
    Clock::time_point previous = Clock::now();
    while (!exitRequested_) {
        const bool exposed = HandleWindowEvents();
        if (!active_) {
            StepUpdate();
            if (exposed) ShowFrame();
            if (!exitRequested_) platform_.GetEventPump().Wait(kInactivePollInterval);
            previous = Clock::now();  // time spent away is not caught up
            continue;
        }

        const Clock::time_point now = Clock::now();
        // With a step of about 16.7 ms, a pass after 16 ms already gives one update, thanks to the
        // pacer's 2 ms of leeway, and the missing 0.7 ms is carried over as a debt. After a stall
        // of 100 ms five updates are due and the remaining time is dropped.
        const int due = pacer.Advance(now - std::exchange(previous, now));
        for (int i = 0; i < due && !exitRequested_; ++i) StepUpdate();
        if (due > 0) {
            ShowFrame();
        } else {
            std::this_thread::sleep_for(pacer.GetTimeToNextUpdate());
        }
    }
    Close();
}

void Game::ShowFrame() {
    // A suppressed frame is not presented either, so the previous picture stays on the screen.
    if (exitRequested_ || !StepDraw()) return;
    GetWindow().Present();
    if (platform_.GetOptions().quitAfterFirstFrame) {
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        Exit();
    }
}

bool Game::HandleWindowEvents() {
    bool exposed = false;
    // The queue is emptied before any update. The result matters only to an inactive game, as an
    // active one draws after its updates anyway.
    while (const std::optional<EventPump::Notice> notice = platform_.GetEventPump().Poll()) {
        switch (*notice) {
            case EventPump::Notice::FocusGained: SetActive(true); break;
            case EventPump::Notice::FocusLost:
                SetActive(false);
                exposed = true;  // to show how the game has answered, such as by pausing
                break;
            case EventPump::Notice::NeedsRedraw: exposed = true; break;
            case EventPump::Notice::Quit: Exit(); break;
        }
    }
    return exposed;
}

void Game::Close() {
    if (running_ && !shutDown_) Exiting.Raise();
    Shutdown();
}

void Game::Shutdown() {
    // Marked first, so a call from within Dispose returns at once and later steps do nothing.
    if (std::exchange(shutDown_, true)) return;
    running_ = false;
    FrameDisposal::Flush();
    // From the destructor this is the game's own Dispose; a subclass calls Shutdown in its own destructor.
    Dispose();  // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    FrameDisposal::Flush();
}

}  // namespace framework
