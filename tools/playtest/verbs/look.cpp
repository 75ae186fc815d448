/*
 * Starts the game, taps the named elements in the order given, then prints the scene's key and the
 * UI tree. The wait after each tap lets the game move on before the next one is looked up.
 */
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "playtest/verb.hpp"

namespace playtest {
namespace {

struct LookOptions {
    DriverOptions driver;
    std::vector<std::string> taps;
    double waitSeconds = 3;
    std::filesystem::path screenshot;
};

int Look(const LookOptions& options) {
    const TimeSpan wait = TimeSpan::FromSeconds(options.waitSeconds);
    Driver driver(options.driver);
    driver.Advance(wait);
    // With two taps and the default wait of 3, the game advances 9 seconds besides what the taps
    // take; with none, the starting screen is dumped.
    for (const std::string& target : options.taps) {
        driver.Tap(target);
        driver.Advance(wait);
    }
    std::cout << "scene " << driver.GetSceneKey() << '\n' << DumpUi();
    if (!options.screenshot.empty()) driver.SaveScreenshot(options.screenshot);
    return EXIT_SUCCESS;
}

Verb::Action SetUp(CLI::App& command) {
    // The parser writes here later, so the action must keep the options alive.
    const auto options = std::make_shared<LookOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("taps", options->taps, "Names or texts of elements to tap, in turn");
    command.add_option("--wait", options->waitSeconds,
                       "Seconds of game time after the start and after each tap");
    command.add_option("--out", options->screenshot, "Save a screenshot as this PNG file");
    return [options] { return Look(*options); };
}

const Verb kVerb("look", "Start the game, tap some elements and print the UI tree", SetUp);

}  // namespace
}  // namespace playtest
