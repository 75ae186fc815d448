/*
 * Parses the command line, builds one Workshop from the chosen folders and hands it to the chosen
 * command; with no command it writes the levels into the bundle. Solving and reporting run one
 * function per level through ForEachLevel and share the text that describes a level. An exception
 * that reaches main is printed to stderr and becomes a failing exit code.
 */
#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cstdlib>

#include "levelgen/level/approach_view.hpp"
#include "levelgen/level/bundle_writer.hpp"
#include "levelgen/level/for_each_level.hpp"
#include "levelgen/level/trail.hpp"
#include "levelgen/paint/overview.hpp"
#include "levelgen/route/difficulty.hpp"
#include "levelgen/route/planner.hpp"

namespace {

using namespace levelgen;

std::string Describe(const Layout& layout, const Course& course) {
    const Difficulty d = MeasureDifficulty(layout, course);
    return fmt::format(
        "{:20} difficulty {:4.1f}  length {:4.0f}  reversed {:4.0f}  in traffic {:4.0f}  reversals {:2}  "
        "clearance {:2.0f}  room {:2.0f}",
        layout.map->name, d.score, d.length, d.reversed, d.inTraffic, d.reversals, d.leastClearance,
        d.leastRoom);
}

// Each entry begins with its own line break and indent, so the result can be appended straight to
// the line from Describe, and adds nothing when no target is hidden.
std::string ListHiddenTargets(const Layout& layout, const Course& course) {
    std::string lines;
    for (const std::string& hidden : layout.hiddenTargets) lines += "\n    " + hidden;
    for (const std::string& covered : layout.coveredTargets) lines += "\n    " + covered;
    for (const std::string& hidden : FindTargetsHiddenOnTheWay(layout, course, true))
        lines += "\n    " + hidden;
    return lines;
}

// A level that throws on the way leaves no entry in `solutions`, so its earlier stored solution
// stays. The levels that did succeed are stored even when others failed.
int SolveLevels(Workshop& workshop, const std::vector<int>& numbers) {
    std::map<int, Solution> solutions;
    std::mutex mutex;
    const int failures = ForEachLevel(numbers, [&](int number) {
        const Layout layout = workshop.GetLayout(number);
        const Solution solution = Solve(layout);
        const Course course = TraceCourse(layout, solution);
        // The trail itself is thrown away: the call is here because it throws when the course has
        // no room for the coins, which keeps such a solution from being recorded.
        LayTrail(layout, course);
        std::string line = Describe(layout, course);
        // The sign tells which start has the longer way: with 1250 from the second start and 1238
        // from the first, this prints +12.
        if (layout.IsRace())
            line += fmt::format("  second start {:+.0f}",
                                MeasureLength(TraceCourse(layout, solution, true)) - MeasureLength(course));
        line += ListHiddenTargets(layout, course);
        // Taken only now, so that planning, the slow part, is not serialised; the lock guards just
        // the shared map.
        const std::scoped_lock lock(mutex);
        solutions[number] = solution;
        return line;
    });
    // Stored once, after the loop over the levels, because this changes the workshop that the
    // calls above read from.
    workshop.StoreSolutions(solutions);
    return failures;
}

int ReportLevels(const Workshop& workshop, const std::vector<int>& numbers) {
    return ForEachLevel(numbers, [&](int number) {
        const Layout layout = workshop.GetLayout(number);
        const Course course = workshop.GetCourse(layout);
        return Describe(layout, course) + ListHiddenTargets(layout, course);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path sources = Workshop::GetProjectSources();
    std::filesystem::path bundle = Workshop::GetProjectBundle();
    std::filesystem::path out = ".";
    std::string prefix;
    std::vector<int> range;

    CLI::App app(
        "Turns the maps and recipes of content/levels into the game's levels. BAKE_JOBS limits its threads.");
    app.add_option("--sources", sources, "The folder of sources");
    app.add_option("--output", bundle, "The bundle's folder");
    auto* solve = app.add_subcommand("solve", "Plan a way through levels and store it beside the recipes");
    auto* report = app.add_subcommand(
        "report",
        "Print how hard levels are, measured from their solutions, and the targets that the controls cover");
    auto* maps = app.add_subcommand("maps", "Save pictures of maps with the names of their bays and spots");
    for (auto* command : {solve, report})
        command->add_option("levels", range, "FIRST [LAST]; races are 301 to 330")->expected(0, 2);
    maps->add_option("--out", out, "The folder for the pictures")->required();
    maps->add_option("prefix", prefix, "The beginning of the maps' names");
    // This macro returns from main by itself on a bad command line or a request for help, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    // A single number is both front and back of the range: "solve 12" handles level 12 alone, and
    // "solve 12 15" handles those from 12 to 15 that have a recipe.
    if (range.empty()) range = {1, kLevelCount};

    try {
        Workshop workshop(sources, bundle);
        const std::vector<int> numbers = workshop.ListLevels(range.front(), range.back());
        // A subcommand converts to true when it was given on the command line.
        if (*solve) return SolveLevels(workshop, numbers) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
        if (*report) return ReportLevels(workshop, numbers) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
        if (*maps) {
            SaveMapPlans(workshop, prefix, out);
        } else if (WriteBundle(workshop) == 0) {
            fmt::print("The levels are up to date.\n");
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
