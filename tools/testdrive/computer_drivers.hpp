#pragma once

#include <array>
#include <string_view>

#include "testdrive/proving_ground.hpp"

namespace testdrive {

/// An opponent of the run service. The names say what they are.
struct ComputerDriver {
    std::string_view name;
    std::array<std::string_view, 3> cars;  ///< taken in turn, race by race
    levelgen::Pace pace;
};

/// From the slowest to the fastest. The first is also the opponent of a player's first race.
inline constexpr std::array<ComputerDriver, 4> kComputerDrivers = {{
    {"Learner Bot", {"car11", "car12", "car22"}, {105, 40, 70, 70}},
    {"Robo Rita", {"car2", "car17", "car29"}, {150, 60, 130, 150}},
    {"Auto Otto", {"car4", "car27", "car23"}, {200, 80, 230, 260}},
    {"Turbo Bot", {"car8", "car10", "car43"}, {270, 100, 340, 400}},
}};

DriveOptions GetRaceOptions(std::size_t strength, int race);

/// Has every computer driver drive every race, and writes their recordings, the index of them and the first
/// race's recording into the bundle. Throws when a drive is not clean.
void WriteRecordings(const levelgen::Workshop& workshop);

}  // namespace testdrive
