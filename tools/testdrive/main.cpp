/*
 * Command line tool that either test drives a range of levels and reports figures for each, or
 * writes the computer drivers' recordings. DriveLevels shares one ProvingGround among its levels,
 * and Describe turns each result into text or an exception. Errors that reach main are printed to
 * stderr and end in a failing exit code.
 */
#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cstdlib>

#include "levelgen/level/for_each_level.hpp"
#include "testdrive/computer_drivers.hpp"

namespace {

using namespace levelgen;
using namespace testdrive;

// Returns the figures only for a perfect drive. Otherwise it throws, with the same figures and the
// counts of stages and pickups in the message, so one bad drive spoils the level's whole line.
std::string Describe(const DriveResult& result) {
    std::string figures =
        fmt::format("{:4.1f} s, clearance {:4.1f}", result.GetSeconds(), result.leastClearance);
    if (result.IsPerfect()) return figures;
    throw std::runtime_error(fmt::format("{}, {} stages done, {} pickups missed", figures, result.stagesDone,
                                         result.pickupsMissed));
}

int DriveLevels(const Workshop& workshop, const std::vector<int>& numbers) {
    const ProvingGround ground(workshop);
    return ForEachLevel(numbers, [&](int number) {
        const Layout layout = workshop.GetLayout(number);
        std::string line = Describe(ground.Drive(layout));
        // The race test sits in the loop's condition, so other levels get just the drive with
        // default options above. A race is driven again by each computer driver, with the options
        // its recording would use.
        for (std::size_t strength = 0; layout.IsRace() && strength < kComputerDrivers.size(); ++strength) {
            line +=
                " | " + Describe(ground.Drive(layout, GetRaceOptions(strength, number - kCareerLevelCount)));
        }
        return line;
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path sources = Workshop::GetProjectSources();
    std::vector<int> range = {1, kLevelCount};
    bool record = false;
    CLI::App app(
        "Drives the levels' solutions with the game's vehicle physics and prints the time and the least "
        "clearance.");
    app.add_option("levels", range, "FIRST [LAST]; races are 301 to 330")->expected(1, 2);
    app.add_option("--sources", sources, "The folder of sources");
    app.add_flag("--record", record, "Write the computer drivers' recordings into the bundle instead");
    CLI11_PARSE(app, argc, argv);

    try {
        const Workshop workshop(sources);
        // A result of zero from DriveLevels counts as success. With --record the range is ignored,
        // since WriteRecordings lists the races itself.
        if (!record)
            return DriveLevels(workshop, workshop.ListLevels(range.front(), range.back())) == 0
                       ? EXIT_SUCCESS
                       : EXIT_FAILURE;
        WriteRecordings(workshop);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
