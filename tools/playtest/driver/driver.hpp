#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/environment.hpp"
#include "base/calendar.hpp"
#include "framework/graphics/image.hpp"
#include "framework/input/input_hub.hpp"
#include "game/core/main_game.hpp"
#include "playtest/driver/ui_query.hpp"

namespace localservices {
class LocalServices;
}

namespace app {
class Application;
}

namespace playtest {

struct DriverOptions {
    Point size = {1280, 720};
    std::uint64_t seed = 1;
    /// A Tuesday noon, far from any holiday.
    DateTime start{2025, 6, 10, 12};
    /// Empty for a temporary folder that is removed afterwards.
    std::filesystem::path dataFolder;
    std::filesystem::path configFile;
    bool tools = false;
    /// Advancing draws every frame, as the real loop does. Otherwise only Draw and Capture do, which is far
    /// faster.
    bool drawEveryFrame = false;
    /// Presses Accept as soon as the terms screen shows, as a player in a hurry would.
    bool acceptTerms = true;
};

/// Plays the real game without a display, on simulated time: the same inputs give the same run.
/// Whatever cannot be done throws std::runtime_error, and a fatal error in the game is rethrown.
/// Positions are virtual screen coordinates, as the UI's are. Only one driver may exist at a time.
class Driver {
public:
    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    MainGame& GetGame() const { return *game_; }
    /// For raw input, in pixels: held keys, further fingers, the controller, text.
    InputHub& GetInput() const { return platform_.GetInput(); }
    /// For making the servers misbehave. A restart makes new ones.
    localservices::LocalServices& GetLocalServices() const;
    ManualCalendar& GetCalendar() { return calendar_; }
    /// The key of the current scene; empty before the first.
    std::string GetSceneKey() const;

    /// Closes the game in good order and launches it again on the same data folder.
    void Restart(TimeSpan timeAway = {});
    void SetFocus(bool focused) { game_->SetActive(focused); }

    void Advance(int frames = 1);
    /// Called after every frame that Advance plays, to watch each state however briefly it lasts.
    void SetFrameWatcher(std::function<void()> watcher) { frameWatcher_ = std::move(watcher); }
    /// The updates run since the driver was made, over restarts.
    std::int64_t GetFrameCount() const { return frameCount_; }
    void Advance(TimeSpan time);
    /// What one frame of AdvanceDrawn took.
    struct FrameTiming {
        TimeSpan update;
        /// Until the picture was finished.
        TimeSpan draw;
        int drawCalls = 0;
    };
    /// One frame as the real loop makes it: an update, then a draw that is waited for, each timed.
    FrameTiming AdvanceDrawn();
    /// False when the condition has not come true within that much game time.
    [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& condition,
                                    TimeSpan limit = TimeSpan::FromSeconds(30));

    // Each of these advances until the game has seen the release.
    void PressKey(Keys key);
    void PressButton(Buttons button);
    void Tap(Vector2 position);
    void Tap(const UiElement& element);
    /// Taps what FindOnTop finds, or a control of the host's top modal view, waiting for it to appear.
    void Tap(std::string_view nameOrText);
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    Vector2 ToPixels(Vector2 position) const;

    void Draw();
    Image Capture();
    void SaveScreenshot(const std::filesystem::path& file) { SavePng(Capture(), file); }

private:
    /// The data folder, removed at the end if it is a temporary one.
    struct Folder {
        explicit Folder(const std::filesystem::path& given);
        ~Folder();
        bool temporary;
        std::filesystem::path path;
    };

    void Launch();

    bool drawEveryFrame_;
    bool acceptTerms_;
    Folder folder_;
    ManualCalendar calendar_;
    app::Environment environment_;
    GamePlatform platform_;
    std::unique_ptr<app::Application> application_;
    MainGame* game_ = nullptr;
    std::int64_t frameCount_ = 0;
    std::function<void()> frameWatcher_;
};

}  // namespace playtest
