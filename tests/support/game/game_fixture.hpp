#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.hpp"
#include "game/core/main_game.hpp"
#include "game/services/platform/commands_platform.hpp"
#include "support/framework/headless_platform.hpp"

namespace support {

/// The whole game on the real bundle, without a display, in a temporary data folder, on a Wednesday.
/// No scene is current. Its services have no platform objects but those a test puts into
/// PlatformFactory::Current() before Start; alerts are collected in `alerts`.
class GameFixture : public ::testing::Test {
protected:
    /// With `sound`, OpenAL runs on its silent driver.
    explicit GameFixture(framework::Point size = {1280, 720}, bool sound = false);
    ~GameFixture() override;

    /// Makes and initialises the game, without loading anything. A running game is dropped unsaved first.
    void Make();
    /// Make, then loads the saved game.
    void Start();
    /// Closes the game as a player would, and starts it again.
    void Restart();
    /// Ends the game without its exit save, as a crash would.
    void Kill();
    void Step(int updates = 1);

    /// Presses a button of the oldest open alert.
    void AnswerAlert(int button);
    /// Whether a line of the log so far holds the text.
    bool Logged(std::string_view text) const;

    HeadlessPlatform platform;
    base::ManualCalendar calendar;
    std::vector<game::AlertRequest> alerts;
    std::vector<std::string> openedUrls;
    std::vector<std::string> logLines;
    std::unique_ptr<game::MainGame> mainGame;

private:
    base::Subscription logSink_;
};

}  // namespace support
