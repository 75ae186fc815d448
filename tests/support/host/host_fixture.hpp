#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "framework/game/game.hpp"
#include "host/host.hpp"
#include "localservices/local_services.hpp"
#include "support/framework/headless_platform.hpp"

namespace support {

/// The host and the local servers on the real bundle, under an empty game without a display.
/// The servers record their requests.
class HostFixture : public ::testing::Test {
protected:
    HostFixture();
    ~HostFixture() override;

    /// A new host and new servers on the same data folder.
    void RestartHost();

    void Step(int updates = 1);
    /// Steps, giving the servers real time, until the condition holds. False after ten seconds.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

    /// A port of this machine on which nothing listens, so that a connection to it is refused.
    static int FindClosedPort();

    void Tap(framework::Vector2 point);
    /// Waits for a control or link with that text on the top modal, and taps it.
    void Tap(std::string_view text);
    void Hit(framework::Keys key);
    void Hit(framework::Buttons button);

    /// Draws a frame. It is also saved, as `<name>.png`, when the variable SCREENSHOT_DIR names a folder.
    framework::Image Look(std::string_view name);

    HeadlessPlatform platform{{1280, 720}};
    std::optional<localservices::LocalServices> servers;
    std::optional<host::Host> host;
    framework::Game game;
};

}  // namespace support
