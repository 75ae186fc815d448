/*
 * Plays one career level with the autopilot on the keyboard and saves numbered screenshots of it.
 * SetUp binds the command line to shared options and returns an action that passes them to Drive.
 * Given a level file, Drive stops after a single picture of the start. Otherwise the exit status
 * tells whether the level was won.
 */
#include <cstdlib>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "game/level/run/level_play_state.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

constexpr TimeSpan kTimeForReceipt = TimeSpan::FromSeconds(8);

struct DriveOptions {
    DriverOptions driver;
    int level = 1;
    std::filesystem::path file;
    double everySeconds = 3;
    std::filesystem::path folder = ".";
    bool mirrored = false;
};

int Drive(const DriveOptions& options) {
    std::filesystem::create_directories(options.folder);
    Driver driver(options.driver);
    LevelScene& scene = options.file.empty() ? StartLevel(driver, options.level)
                                             : StartLevelFile(driver, options.file, options.level);
    LevelPlayState& run = *scene.GetPlayState();
    int shots = 0;
    const auto shoot = [&] {
        // The counter makes each name new within a run: level 12 gives 012_00.png, then
        // 012_01.png.
        driver.SaveScreenshot(options.folder / fmt::format("{:03}_{:02}.png", options.level, shots++));
    };
    // F mirrors the controls in a level, as a player would.
    if (options.mirrored) driver.PressKey(Keys::F);
    driver.Advance(TimeSpan::FromSeconds(1));
    shoot();
    if (!options.file.empty()) return EXIT_SUCCESS;

    scene.Resume();
    TimeSpan lastShot = run.GetClock().total;
    const bool won = Autopilot(driver, run, options.level, Autopilot::Hands::Keys).DriveToEnd([&] {
        // Measured on the level's own clock, from the moment of the last shot. With 3, a shot at
        // 3.01 s puts the next at 6.01 s or later; with 0, each call takes one.
        if ((run.GetClock().total - lastShot).GetTotalSeconds() >= options.everySeconds) {
            lastShot = run.GetClock().total;
            shoot();
        }
        // Never asks the autopilot to stop: the callback is here only for the screenshots.
        return false;
    });
    driver.Advance(kTimeForReceipt);
    shoot();
    std::cout << (won ? "won" : "not won") << " with " << scene.GetLives() << " lives\n" << DumpUi();
    return won ? EXIT_SUCCESS : EXIT_FAILURE;
}

Verb::Action SetUp(CLI::App& command) {
    // Shared with the returned action, because parsing fills the options in after this function
    // has returned.
    const auto options = std::make_shared<DriveOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("level", options->level, "The number of a career level")
        ->check(CLI::Range(1, levelgen::kCareerLevelCount));
    command.add_option("--file", options->file, "Only show the start of this level file")
        ->check(CLI::ExistingFile);
    command.add_option("--every", options->everySeconds, "Seconds of level time between two screenshots");
    command.add_option("--out", options->folder, "The folder for the screenshots");
    command.add_flag("--mirrored", options->mirrored, "With the controls mirrored, as F does in a level");
    return [options] { return Drive(*options); };
}

const Verb kVerb("drive", "Play one career level in the game's own scene, taking screenshots along the way",
                 SetUp);

}  // namespace
}  // namespace playtest
