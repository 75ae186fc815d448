// What the shipped levels promise as a whole.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "game/progression/goal_index_format.hpp"
#include "levelgen/level/approach_view.hpp"
#include "levelgen/level/level_writer.hpp"
#include "levelgen/paint/sprite_book.hpp"
#include "levelgen/route/difficulty.hpp"
#include "shipped_levels.hpp"

namespace levelgen {
namespace {

/// Goals and the daily bonus send a player to the levels from this one on.
constexpr int kFirstGoalLevel = 30;

// Both ends of each range count: 160 is not free, 161 and 170 are. That makes 80 free levels.
bool IsFree(int level) {
    return level <= 60 || (level >= 161 && level <= 170) || (level >= 221 && level <= 230);
}

TEST(Career, EveryLevelIsThereAndNeighboursAreInDifferentPlaces) {
    const Workshop& workshop = GetShippedLevels();
    ASSERT_EQ(std::ssize(workshop.ListLevels()), kLevelCount);
    // Maps are told apart by address, which works because layouts of the same workshop point to
    // its shared maps.
    std::set<const Map*> used;
    const Map* previous = nullptr;
    for (const int number : workshop.ListLevels()) {
        const Map* map = workshop.GetLayout(number).map;
        // The exchange hands back the map of the level before and stores this one for the next
        // round. The first level is compared with null and passes.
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
            // The list of pickup counts goes by position, while the other lists hold level
            // numbers. With counts, the entry at index 34 belongs to level 35, and a value of 12
            // or more makes that level count.
            const bool counts = name == format::kPickupCounts;
            const int level = counts ? i + 1 : std::stoi(entries[i]);
            if (level >= kFirstGoalLevel && IsFree(level) && (!counts || std::stoi(entries[i]) >= 12))
                ++found;
        }
        EXPECT_GE(found, 2) << name;
    }
    // Pinned, since the loop above would not notice a goal that has vanished from the index.
    // Adding a goal means changing this number.
    EXPECT_EQ(index.size(), 19U);
    // One entry for each career level, or positions in the list would no longer match level
    // numbers.
    EXPECT_EQ(std::ssize(SplitList(index.at(format::kPickupCounts))), kCareerLevelCount);
}

TEST(Career, GetsHarderWithinEachLongPackAndTowardsTheEnd) {
    const Workshop& workshop = GetShippedLevels();
    // Both ends are included: 21 to 30 averages ten scores.
    const auto average = [&](int first, int last) {
        std::vector<double> scores(last - first + 1);
        bake::ParallelFor(scores.size(), [&](std::size_t i) {
            const Layout layout = workshop.GetLayout(first + static_cast<int>(i));
            // The scores have a slot for each level, so the parallel jobs never write to the same
            // element.
            scores[i] = MeasureDifficulty(layout, workshop.GetCourse(layout)).score;
        });
        return std::reduce(scores.begin(), scores.end()) / static_cast<double>(scores.size());
    };
    // Compares three groups of ten with gaps between them. From 61 these are 61 to 70, 81 to 90
    // and 101 to 110, and the average must rise each time.
    for (const int first : {1, 61, 111, 171}) {
        const double middle = average(first + 20, first + 29);
        EXPECT_LT(average(first, first + 9), middle) << first;
        EXPECT_LT(middle, average(first + 40, first + 49)) << first;
    }
    // The first pack of five opens after only ten levels.
    EXPECT_LT(average(231, 235), average(31, 40));
    EXPECT_GT(average(296, 300), average(211, 220));
}

TEST(Career, AVehicleWithinTheLinesOfItsBayIsParked) {
    int targets = 0;
    for (const int number : GetShippedLevels().ListLevels()) {
        const Layout layout = GetShippedLevels().GetLayout(number);
        for (const Stage& stage : layout.stages) {
            if (stage.kind != Stage::Kind::Park && stage.kind != Stage::Kind::Drop) continue;
            for (const auto& [name, bay] : layout.map->bays) {
                // A stage has no link to a bay here, so a bay counts as its target when the bay's
                // centre lies in the stage's area.
                if (!stage.area.Contains(bay.box.pose.at)) continue;
                ++targets;
                // The half unit of slack keeps corners that lie right on the border from failing.
                for (const Vec corner : bay.box.GetCorners())
                    EXPECT_TRUE(stage.area.Grown(0.5).Contains(corner))
                        << "level " << number << " bay " << name;
            }
        }
    }
    // Guards against a pass in which the filters above skipped nearly everything.
    EXPECT_GT(targets, 500);
}

TEST(Career, EveryLevelShowsEveryTargetBesideTheControlsAllTheWay) {
    const Workshop& workshop = GetShippedLevels();
    const std::vector<int> numbers = workshop.ListLevels();
    // One slot per level keeps the parallel jobs apart and the messages in level order.
    std::vector<std::string> errors(numbers.size());
    bake::ParallelFor(numbers.size(), [&](std::size_t i) {
        const Layout layout = workshop.GetLayout(numbers[i]);
        try {
            RequireTargetsShown(layout, workshop.GetCourse(layout));
        } catch (const bake::SourceError& error) {
            errors[i] = fmt::format("level {}: {}", numbers[i], error.what());
        }
    });
    // Levels that passed left their slot untouched. Once those are gone, the comparison prints
    // every failure at once.
    std::erase(errors, std::string());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST(Career, TheMarkingOfATargetLiesWithinWhatCounts) {
    SpriteBook book;
    const Vec size{132, 80};
    for (const std::string& name : {book.AddTarget(size), book.AddHalo(size)}) {
        const SpriteBook::Sprite& sprite = book.GetSprites().at(name);
        const bake::Image image = SpriteBook::Paint(sprite, GetShippedLevels().GetScenery());
        // Pixels per unit, needed to turn pixel positions back into the units of the size above.
        const double density = image.GetDensity();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (image.GetAlpha(x, y) < 8) continue;
                // Takes the pixel's centre relative to the middle of the sprite, so a sprite with
                // a margin around the target is still measured from the target's centre.
                const Vec at = Vec{(x + 0.5) / density, (y + 0.5) / density} - sprite.size * 0.5;
                ++(std::abs(at.x) <= size.x / 2 && std::abs(at.y) <= size.y / 2 ? inside : outside);
            }
        }
        // Without this a blank picture would pass, as it has nothing outside either.
        EXPECT_GT(inside, 1000) << name;
        EXPECT_EQ(outside, 0) << name;
    }
}

TEST(Career, SolidsCoverWhatIsPaintedSolidAndNothingElse) {
    for (const std::string& name : GetShippedLevels().ListMaps()) {
        const Map& map = GetShippedLevels().GetMap(name);
        Region solid;
        for (const Points& piece : GetMapSolids(map)) solid = solid + Region(piece);
        // Shrinking the free ground by 2.5 forgives solids that reach slightly over its edge, but
        // none may go deeper.
        EXPECT_TRUE((solid & map.free.Grown(-2.5)).IsEmpty()) << name;
        // The opposite direction: ground that is neither solid nor within 2.5 of free ground may
        // add up to slivers of less than 20 square units. The bounds are grown by 10, so a rim
        // around the map must be solid too.
        EXPECT_LT((Region(map.GetBounds().Grown(10)) - solid - map.free.Grown(2.5)).GetArea(), 20) << name;
    }
}

}  // namespace
}  // namespace levelgen
