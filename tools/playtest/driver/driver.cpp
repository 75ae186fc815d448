/*
 * Runs the application in this process without a window and moves it on only when the caller asks.
 * Advance steps the calendar and then the game, and the waiting and input helpers are built on it:
 * they send an input, then play a frame so that the game can see it. Launch and Restart replace
 * the application, while the data folder, calendar and platform stay for the driver's whole life.
 */
#include "playtest/driver/driver.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"

#include <fmt/core.h>

#include <stdexcept>
#include <system_error>
#include <thread>

#include "app/application.hpp"
#include "base/files.hpp"
#include "base/random_source.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/scene_manager.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "publisher/offers/terms/age_verification_view_controller.hpp"

namespace playtest {
namespace {

// Does nothing unless the terms screen is the topmost modal view. It returns at the first match,
// so no further view is looked at once the handler has run.
void AcceptTermsIfShown() {
    auto* screen =
        dynamic_cast<offers::AgeVerificationViewController*>(host::Host::Instance->GetModals().GetTop());
    if (!screen) return;
    for (host::View* view : screen->ListVisible()) {
        if (view->GetText() == "Accept") return view->OnActivate();
    }
}

}  // namespace

// `temporary` is declared before `path` and so is set first, which the choice of path relies on.
Driver::Folder::Folder(const std::filesystem::path& given)
    : temporary(given.empty()), path(temporary ? CreateTemporaryFolder("playtest") : given) {}

// The error code keeps a failed removal from throwing out of the destructor. A folder given by the
// caller is left in place.
Driver::Folder::~Folder() {
    std::error_code ignored;
    if (temporary) std::filesystem::remove_all(path, ignored);
}

// Members are set in the order of their declaration: the folder before the environment that takes
// its path, and the drawing flag before the platform that reads it. They go in reverse, so the
// application is gone before the folder is removed.
Driver::Driver(const DriverOptions& options)
    : drawEveryFrame_(options.drawEveryFrame),
      acceptTerms_(options.acceptTerms),
      folder_(options.dataFolder),
      calendar_(options.start),
      environment_({.dataFolder = folder_.path, .configFile = options.configFile, .tools = options.tools}),
      platform_(
          {.size = options.size, .headless = true, .sound = false, .deferTextureLoads = !drawEveryFrame_}) {
    // Seeded before the launch, so that random numbers drawn while starting up repeat too. Restart
    // does not seed again.
    RandomSource::Shared().Seed(options.seed);
    Launch();
}

// Defined here because the header only declares Application, and unique_ptr needs the full type to
// delete it.
Driver::~Driver() = default;

void Driver::Launch() {
    application_ = std::make_unique<app::Application>();
    game_ = &application_->Launch();
}

// The old application is destroyed before Launch builds the next, so two never exist side by side,
// and the time away passes while none is running.
void Driver::Restart(TimeSpan timeAway) {
    game_->Close();
    application_.reset();
    calendar_.Advance(timeAway);
    Launch();
}

std::string Driver::GetSceneKey() const {
    const auto& scene = EngineServices::SceneManager->GetCurrent();
    return scene ? scene->GetKey() : std::string();
}

void Driver::Advance(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        calendar_.Advance(kFixedStep);
        ++frameCount_;
        // The servers run on real time, and must not be left behind by the game's.
        if (host::Host::Instance->GetHttp().GetPendingCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        game_->StepUpdate();
        // Rethrown to whoever called Advance; the frame ends here, without a draw or a call to the
        // watcher.
        if (game_->IsHalted()) std::rethrow_exception(game_->GetFatalFailure());
        if (acceptTerms_) AcceptTermsIfShown();
        // The loading scene waits until it has been seen, and a picture to share until it has been drawn.
        if (drawEveryFrame_ || game_->GetScenes().loading->IsActive() ||
            EngineServices::GraphicsUtility->IsAwaitingDraw())
            game_->StepDraw();
        // Last in the frame, so the watcher sees the state after the update, the accepted terms
        // and the draw.
        if (frameWatcher_) frameWatcher_();
    }
}

Driver::FrameTiming Driver::AdvanceDrawn() {
    calendar_.Advance(kFixedStep);
    FrameTiming timing;
    const Stopwatch updating;
    game_->StepUpdate();
    timing.update = updating.GetElapsed();
    if (game_->IsHalted()) std::rethrow_exception(game_->GetFatalFailure());
    const Stopwatch drawing;
    game_->StepDraw();
    // Waits for the graphics device, so that the time covers the drawing itself and not only the
    // handing over of commands.
    platform_.GetGraphicsDevice().Finish();
    timing.draw = drawing.GetElapsed();
    timing.drawCalls = platform_.GetGraphicsDevice().GetMetrics().drawCalls;
    return timing;
}

// Rounds up to whole frames: two and a half steps play three.
void Driver::Advance(TimeSpan time) {
    for (TimeSpan passed; passed < time; passed += kFixedStep) Advance();
}

// The condition is tested before the first frame and again after the last. A limit of two steps
// thus allows three tests and two frames, and a condition that already holds costs none.
bool Driver::AdvanceUntil(const std::function<bool()>& condition, TimeSpan limit) {
    for (TimeSpan passed; !condition(); passed += kFixedStep) {
        if (passed >= limit) return false;
        Advance();
    }
    return true;
}

void Driver::PressKey(Keys key) {
    for (const bool down : {true, false}) {
        GetInput().SendKey(key, down);
        Advance();
    }
}

void Driver::PressButton(Buttons button) {
    GetInput().SendGamePadConnected(true);
    for (const bool down : {true, false}) {
        GetInput().SendButton(button, down);
        Advance();
    }
}

// Turns virtual coordinates into window pixels: with a scale of 0.5 and an offset of 10, 100
// becomes 210.
Vector2 Driver::ToPixels(Vector2 position) const {
    return position / EngineServices::InputManager->GetScale() + EngineServices::InputManager->GetOffset();
}

// The last move lands exactly on `to`, since the fraction is then 1. With no frames the loop, and
// its division, is skipped, which leaves the press and release that Tap needs.
void Driver::Drag(Vector2 from, Vector2 to, int frames) {
    GetInput().SendMouseButton(true, ToPixels(from));
    Advance();
    for (int frame = 1; frame <= frames; ++frame) {
        GetInput().SendMouseMove(ToPixels(Vector2::Lerp(from, to, static_cast<float>(frame) / frames)));
        Advance();
    }
    GetInput().SendMouseButton(false, ToPixels(to));
    Advance();
}

void Driver::Tap(Vector2 position) {
    Drag(position, position, 0);
}

void Driver::Tap(const UiElement& element) {
    Tap(element.ToGlobal(element.GetSize() / 2));
}

void Driver::Tap(std::string_view nameOrText) {
    // One of the host's modal views hides the whole game from a finger.
    const auto covered = [] { return host::Host::Instance->GetModals().IsModal(); };
    // Asked anew each frame, as a modal view may come or go during the wait.
    const auto found = [&] {
        return covered() ? host::FindOnTopModal(nameOrText).has_value() : FindOnTop(nameOrText) != nullptr;
    };
    if (!AdvanceUntil(found)) {
        throw std::runtime_error(fmt::format("there is no \"{}\" to tap in:\n{}", nameOrText,
                                             covered() ? host::ReadTopModal() : DumpUi()));
    }
    // No frame has run since `found` held, so the lookups below find their target again.
    if (covered()) {
        Tap(*host::FindOnTopModal(nameOrText));
    } else {
        Tap(*FindOnTop(nameOrText));
    }
}

localservices::LocalServices& Driver::GetLocalServices() const {
    return application_->GetLocalServices();
}

void Driver::Draw() {
    // The game skips a draw after some changes of scene, so it takes two to be sure of a picture.
    game_->StepDraw();
    game_->StepDraw();
    // Nothing is presented, and frames that wait in the driver would keep their textures alive.
    platform_.GetGraphicsDevice().Finish();
}

Image Driver::Capture() {
    Draw();
    return platform_.GetGraphicsDevice().GetBackBufferData();
}

}  // namespace playtest
