#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "base/time_span.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "game/core/main_game.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/start_level.hpp"

namespace game {
namespace {

DrawingShortcuts Only(bool DrawingShortcuts::*shortcut) {
    DrawingShortcuts only = DrawingShortcuts::None();
    only.*shortcut = true;
    return only;
}

/// Each shortcut that is on by itself, and the device's own choice.
const struct {
    const char* name;
    DrawingShortcuts shortcuts;
} kShortcuts[] = {
    {"clamped", Only(&DrawingShortcuts::clampWhereWrapReadsTheSame)},
    {"unblended", Only(&DrawingShortcuts::unblendedWhereOpaque)},
    {"as the device draws", {}},
};

/// Draws the frame as it stands without shortcuts and with each, and expects the same pixels; counts the
/// draws that took each shortcut.
void ExpectTheSame(playtest::Driver& driver, const std::string& what, GraphicsMetrics& taken) {
    GraphicsDevice& device = MainGame::Instance->GetGraphicsDevice();
    device.SetShortcuts(DrawingShortcuts::None());
    const Image plain = driver.Capture();
    for (const auto& each : kShortcuts) {
        device.SetShortcuts(each.shortcuts);
        const Image quick = driver.Capture();
        taken.clampedDraws += device.GetMetrics().clampedDraws;
        taken.unblendedDraws += device.GetMetrics().unblendedDraws;
        int changed = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) changed += plain.pixels[i] != quick.pixels[i];
        EXPECT_EQ(changed, 0) << what << ", " << each.name;
    }
    device.SetShortcuts({});
}

TEST(DrawingShortcuts, LeaveEveryGalleryPageAndABusyLevelAsTheyAre) {
    playtest::Driver driver;
    playtest::Player(driver).StartToMenu();
    GraphicsMetrics taken;
    const std::shared_ptr<PagedScene> gallery = playtest::OpenGallery(driver);
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        driver.Advance(TimeSpan::FromSeconds(1));
        ExpectTheSame(driver, gallery->GetPage().GetName(), taken);
    }
    EXPECT_GT(taken.clampedDraws, 0);
    EXPECT_GT(taken.unblendedDraws, 0);

    // A stormy harbour with traffic and rain, as they move.
    taken = {};
    playtest::StartLevel(driver, 171);
    for (int moment = 0; moment < 3; ++moment) {
        driver.Advance(TimeSpan::FromSeconds(1.5));
        ExpectTheSame(driver, fmt::format("moment {}", moment), taken);
    }
    EXPECT_GT(taken.clampedDraws, 0);
    EXPECT_GT(taken.unblendedDraws, 0);
}

}  // namespace
}  // namespace game
