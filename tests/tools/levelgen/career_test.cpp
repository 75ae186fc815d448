// What the shipped levels promise as a whole.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "game/progression/goal_index_format.hpp"
#include "levelgen/level/level_writer.hpp"
#include "levelgen/route/difficulty.hpp"
#include "shipped_levels.hpp"

namespace levelgen {
namespace {

/// Goals and the daily bonus send a player to the levels from this one on.
constexpr int kFirstGoalLevel = 30;

bool IsFree(int level) {
    return level <= 60 || (level >= 161 && level <= 170) || (level >= 221 && level <= 230);
}

TEST(Career, EveryLevelIsThereAndNeighboursAreInDifferentPlaces) {
    const Workshop& workshop = GetShippedLevels();
    ASSERT_EQ(std::ssize(workshop.ListLevels()), kLevelCount);
    std::set<const Map*> used;
    const Map* previous = nullptr;
    for (const int number : workshop.ListLevels()) {
        const Map* map = workshop.GetLayout(number).map;
        EXPECT_NE(map, std::exchange(previous, map)) << "level " << number;
        used.insert(map);
    }
    EXPECT_EQ(used.size(), workshop.ListMaps().size()) << "a map has no level";
    EXPECT_GE(used.size(), 40U);
}

TEST(Career, EveryGoalCanBeMetInTheFreeLevels) {
    namespace format = game::goal_index_format;
    const auto index =
        base::Json::parse(bake::ReadSource(GetShippedLevels().GetContentRoot() / format::kPath));
    for (const auto& [name, list] : index.items()) {
        const std::vector<std::string> entries = SplitList(list);
        int found = 0;
        for (int i = 0; i < std::ssize(entries); ++i) {
            const bool counts = name == format::kPickupCounts;
            const int level = counts ? i + 1 : std::stoi(entries[i]);
            if (level >= kFirstGoalLevel && IsFree(level) && (!counts || std::stoi(entries[i]) >= 12))
                ++found;
        }
        EXPECT_GE(found, 2) << name;
    }
    EXPECT_EQ(index.size(), 19U);
    EXPECT_EQ(std::ssize(SplitList(index.at(format::kPickupCounts))), kCareerLevelCount);
}

TEST(Career, GetsHarderWithinEachLongPackAndTowardsTheEnd) {
    const Workshop& workshop = GetShippedLevels();
    const auto average = [&](int first, int last) {
        std::vector<double> scores(last - first + 1);
        bake::ParallelFor(scores.size(), [&](std::size_t i) {
            const Layout layout = workshop.GetLayout(first + static_cast<int>(i));
            scores[i] = MeasureDifficulty(layout, workshop.GetCourse(layout)).score;
        });
        return std::reduce(scores.begin(), scores.end()) / static_cast<double>(scores.size());
    };
    for (const int first : {1, 61, 111, 171}) {
        const double middle = average(first + 20, first + 29);
        EXPECT_LT(average(first, first + 9), middle) << first;
        EXPECT_LT(middle, average(first + 40, first + 49)) << first;
    }
    // The first pack of five opens after only ten levels.
    EXPECT_LT(average(231, 235), average(31, 40));
    EXPECT_GT(average(296, 300), average(211, 220));
}

TEST(Career, SolidsCoverWhatIsPaintedSolidAndNothingElse) {
    for (const std::string& name : GetShippedLevels().ListMaps()) {
        const Map& map = GetShippedLevels().GetMap(name);
        Region solid;
        for (const Points& piece : GetMapSolids(map)) solid = solid + Region(piece);
        EXPECT_TRUE((solid & map.free.Grown(-2.5)).IsEmpty()) << name;
        EXPECT_LT((Region(map.GetBounds().Grown(10)) - solid - map.free.Grown(2.5)).GetArea(), 20) << name;
    }
}

}  // namespace
}  // namespace levelgen
