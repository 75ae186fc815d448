#include <gtest/gtest.h>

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

/// How many pixels of the frame as it stands differ between drawing it without the shortcuts and with them.
int CountChangedPixels(playtest::Driver& driver, const DrawingShortcuts& shortcuts, int& clampedDraws) {
    GraphicsDevice& device = MainGame::Instance->GetGraphicsDevice();
    device.SetShortcuts({.clampWhereWrapReadsTheSame = false});
    const Image plain = driver.Capture();
    device.SetShortcuts(shortcuts);
    const Image quick = driver.Capture();
    clampedDraws += device.GetMetrics().clampedDraws;
    device.SetShortcuts({});
    int changed = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) changed += plain.pixels[i] != quick.pixels[i];
    return changed;
}

TEST(DrawingShortcuts, LeaveEveryGalleryPageAndABusyLevelAsTheyAre) {
    const DrawingShortcuts clamping{.clampWhereWrapReadsTheSame = true};
    playtest::Driver driver;
    playtest::Player(driver).StartToMenu();
    int clampedDraws = 0;
    const std::shared_ptr<PagedScene> gallery = playtest::OpenGallery(driver);
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        driver.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(CountChangedPixels(driver, clamping, clampedDraws), 0) << gallery->GetPage().GetName();
    }
    EXPECT_GT(clampedDraws, 0);

    // A stormy harbour with traffic and rain, as they move.
    clampedDraws = 0;
    playtest::StartLevel(driver, 171);
    for (int moment = 0; moment < 3; ++moment) {
        driver.Advance(TimeSpan::FromSeconds(1.5));
        EXPECT_EQ(CountChangedPixels(driver, clamping, clampedDraws), 0) << "moment " << moment;
    }
    EXPECT_GT(clampedDraws, 0);
}

}  // namespace
}  // namespace game
