/*
 * Has the computer drivers drive the races and stores each clean drive as a compressed recording,
 * with an index that describes them. WriteRecordings spreads the races over parallel jobs; in
 * each, Record picks the options, runs the drive, checks it and writes its file. The returned
 * entries are gathered in memory, and the index is written once the jobs are through.
 * GetRaceOptions depends on nothing but strength and race, so a test drive elsewhere can repeat
 * the same conditions.
 */
#include "testdrive/computer_drivers.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "base/compression.hpp"
#include "base/json.hpp"
#include "game/physics/replay/recording_format.hpp"

namespace testdrive {
namespace {

using namespace levelgen;
using base::Json;
namespace format = game::recording_format;

/// Relative to the bundle.
constexpr char kOpponentFolder[] = "server/opponents";

// The recording and its index entry both take the id from here, so the two agree; strength 2 gives
// computer-2.
std::string GetPlayerId(std::size_t strength) {
    return fmt::format("computer-{}", strength);
}

// Positions are stored relative to the map's middle, in three parallel arrays with one element per
// pose. The arrays start as null and become arrays at the first push_back; a finished drive has at
// least one pose.
std::string FormatRecording(const Layout& layout, const std::string& car, std::size_t strength,
                            const std::vector<Pose>& track) {
    Json xs, ys, angles;
    for (const Pose& pose : track) {
        const Vec at = pose.at - layout.map->size * 0.5;
        // Positions keep one decimal and headings two, which shortens the text: 12.347 is stored
        // as 12.3, and a heading of 1.5708 as 1.57.
        xs.push_back(std::round(at.x * 10) / 10);
        ys.push_back(std::round(at.y * 10) / 10);
        angles.push_back(std::round(pose.heading * 100) / 100);
    }
    return base::Compress(base::DumpJson({{format::kFormat, format::kCurrentFormat},
                                          {format::kChoice, 0},
                                          {format::kLevel, layout.number - kCareerLevelCount},
                                          {format::kCount, track.size()},
                                          {format::kCar, car},
                                          {format::kSocialId, 0},
                                          {format::kPlayerId, GetPlayerId(strength)},
                                          {format::kX, xs},
                                          {format::kY, ys},
                                          {format::kAngle, angles}}));
}

/// Returns the recording's entry of the index.
Json Record(const Workshop& workshop, const ProvingGround& ground, const Layout& layout,
            std::size_t strength) {
    // Races are numbered from 1 after the last career level, and both the file name and the index
    // use this number.
    const int race = layout.number - kCareerLevelCount;
    const DriveOptions options = GetRaceOptions(strength, race);
    const DriveResult result = ground.Drive(layout, options);
    const std::string name(kComputerDrivers[strength].name);
    // The check comes before any writing, so an unfinished drive, a missed pickup or a touch
    // leaves no recording of this attempt.
    if (!result.IsPerfect())
        throw bake::SourceError(layout.source, name + " cannot finish this race cleanly");

    const std::string bytes = FormatRecording(layout, options.car, strength, result.track);
    const std::string file = fmt::format("{}-{}.rec", race, strength);
    bake::WriteOutput(workshop.GetBundleFolder() / kOpponentFolder / file, bytes);
    // Only one pair of race and strength meets this condition, so no two jobs write the default
    // recording.
    if (race == 1 && strength == 0)
        bake::WriteOutput(workshop.GetContentRoot() / format::kDefaultRecordingPath, bytes);
    return {{"level", race},      {"strength", strength},
            {"name", name},       {"playerId", GetPlayerId(strength)},
            {"car", options.car}, {"samples", result.track.size()},
            {"file", file}};
}

}  // namespace

// The car changes with the race and the start alternates. Race 1 at strength 0 takes cars[1],
// car12, from the first start, as 1 + 0 is odd; race 2 takes cars[2], car22, from the second. A
// strength beyond the table makes at() throw.
DriveOptions GetRaceOptions(std::size_t strength, int race) {
    const ComputerDriver& driver = kComputerDrivers.at(strength);
    return {.pace = driver.pace,
            .car = std::string(driver.cars[race % driver.cars.size()]),
            .fromSecondStart = (race + strength) % 2 == 0};
}

void WriteRecordings(const Workshop& workshop) {
    const ProvingGround ground(workshop);
    const std::vector<int> races = workshop.ListLevels(kCareerLevelCount + 1);
    // The index has its full size before the jobs start, so each writes to its own elements
    // without a lock and the order doesn't depend on which ends first. With four drivers, strength
    // 1 of the third race lands at 2 * 4 + 1 = 9.
    std::vector<Json> index(races.size() * kComputerDrivers.size());
    bake::ParallelFor(races.size(), [&](std::size_t i) {
        const Layout layout = workshop.GetLayout(races[i]);
        for (std::size_t strength = 0; strength < kComputerDrivers.size(); ++strength) {
            index[i * kComputerDrivers.size() + strength] = Record(workshop, ground, layout, strength);
        }
    });
    bake::WriteOutput(workshop.GetBundleFolder() / kOpponentFolder / "index.json", base::DumpJson(index, 1));
}

}  // namespace testdrive
