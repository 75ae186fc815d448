/*
 * Turns solutions into text and back, one line per drive, with `from` and `to` lines paired into
 * legs under their level. Starts are rounded to hundredths, while moves are written in full.
 * RoundForStorage applies the same rounding before planning, so that a plan and its replay begin
 * in the same state.
 */
#include "levelgen/route/solution.hpp"

#include <fmt/format.h>

namespace levelgen {
namespace {

constexpr std::size_t kStateNumbers = 4;

double Hundredths(double value) {
    return std::round(value * 100) / 100 + 0.0;  // the sum turns a negative zero into zero
}

std::string FormatDrive(const char* keyword, const Drive& drive) {
    const RigState& start = drive.start;
    std::string text =
        fmt::format("{} {} {} {} {}", keyword, Hundredths(start.axle.at.x), Hundredths(start.axle.at.y),
                    Hundredths(Degrees(start.axle.heading)), Hundredths(Degrees(start.trailerHeading)));
    for (const Move& move : drive.moves) text += fmt::format("  {} {}", move.steering, move.distance);
    return text + "\n";
}

Drive ReadDrive(const Statement& s) {
    // The trailer's heading follows the three numbers of the pose.
    Drive drive{{s.PoseAt(0), Radians(s.Number(3))}, {}};
    for (std::size_t i = kStateNumbers; i < s.CountNumbers(); i += 2)
        drive.moves.push_back({s.Number(i), s.Number(i + 1)});
    return drive;
}

}  // namespace

RigState RoundForStorage(const RigState& state) {
    // Rounds in degrees, the unit of the file, since rounding radians would give other values:
    // 12.346 degrees becomes 12.35.
    const auto angle = [](double radians) { return Radians(Hundredths(Degrees(radians))); };
    return {{{Hundredths(state.axle.at.x), Hundredths(state.axle.at.y)}, angle(state.axle.heading)},
            angle(state.trailerHeading)};
}

std::string FormatSolutions(const std::map<int, Solution>& solutions) {
    std::string text =
        "# Written by `levelgen solve`. Each leg runs `from` its start and, played backwards, from where it "
        "goes `to`:\n"
        "# x, y, heading and trailer heading, then pairs of steering angle and distance.\n";
    for (const auto& [number, solution] : solutions) {
        text += fmt::format("level {}\n", number);
        for (const LegPlan& leg : solution)
            text += FormatDrive("from", leg.outward) + FormatDrive("to", leg.inward);
    }
    return text;
}

std::map<int, Solution> ReadSolutions(const std::vector<Statement>& statements) {
    std::map<int, Solution> solutions;
    // Stays valid as levels are added, because std::map does not move its elements.
    Solution* current = nullptr;
    for (const Statement& s : statements) {
        if (s.GetKeyword() == "level") {
            // A level number that comes up again adds to the same solution.
            current = &solutions[static_cast<int>(s.Number(0))];
        } else if (s.GetKeyword() == "from" && current) {
            // The inward half stays empty until a `to` line fills it.
            current->push_back({ReadDrive(s), {}});
        } else if (s.GetKeyword() == "to" && current && !current->empty()) {
            current->back().inward = ReadDrive(s);
        } else {
            s.Fail("out of place");
        }
    }
    return solutions;
}

}  // namespace levelgen
