/*
 * Races the engine's R-tree against Boost's. Both hold the same 100,000 rectangles and answer the
 * same 2,000 squares, taking turns within each iteration, and the best round of each goes into the
 * ratio. The benchmark also limits our tree to no allocations while it searches and requires both
 * to find equally many items.
 */
#define BOOST_ALLOW_DEPRECATED_HEADERS  // Boost.Geometry includes one itself

#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/calendar.hpp"
#include "base/random_source.hpp"
#include "bench/allocation_counter.hpp"
#include "bench/limits.hpp"
#include "engine/geometry/rtree.hpp"

namespace bench {
namespace {

using namespace engine;
namespace geometry = boost::geometry;

constexpr int kItemCount = 100'000;
constexpr int kQueryCount = 2'000;
constexpr int kNodeSize = 16;
constexpr float kWorldSide = 20'000;
constexpr float kLargestItem = 100;

using Box = geometry::model::box<geometry::model::point<float, 2, geometry::cs::cartesian>>;
using BoostItem = std::pair<Box, int>;
using Item = std::pair<RectangleF, int>;

struct BoundsOf {
    const RectangleF& operator()(const Item& item) const { return item.first; }
};

Box ToBox(const RectangleF& r) {
    return {{r.left, r.top}, {r.right, r.bottom}};
}

Vector2 RandomPoint(RandomSource& random, float side) {
    // Braces fix the order of the two draws, x before y. In parentheses the order would be the
    // compiler's choice, and the same seed could give other points.
    return Vector2{random.NextFloat(), random.NextFloat()} * side;
}

/// The same rectangles, inserted one by one into our tree and into Boost's.
struct Trees {
    Trees() {
        // A fixed seed, so that each run of the program builds the same trees.
        RandomSource random(1);
        for (int id = 0; id < kItemCount; ++id) {
            const RectangleF bounds{RandomPoint(random, kWorldSide), RandomPoint(random, kLargestItem)};
            ours.Insert({bounds, id});
            theirs.insert({ToBox(bounds), id});
        }
    }

    RTree<Item, BoundsOf> ours{kNodeSize, {}};
    geometry::index::rtree<BoostItem, geometry::index::rstar<kNodeSize>> theirs;
};

/// The quickest of many rounds of queries, which other work on the machine cannot distort.
template <class Value>
struct Contestant {
    // Room for every item at once. clear() keeps the capacity, so the results never grow during a
    // round, which would add to the time and to our allocation count.
    Contestant() { results.reserve(kItemCount); }

    template <class Query>
    void RunRound(const std::vector<RectangleF>& areas, Query query) {
        const Stopwatch stopwatch;
        // Starts over each round, so it ends as the total of the last round alone. The areas do
        // not change, so the rounds can be compared.
        found = 0;
        for (const RectangleF& area : areas) {
            results.clear();
            query(area, results);
            found += std::ssize(results);
        }
        best = std::min(best, stopwatch.GetElapsed());
    }

    std::vector<Value> results;
    TimeSpan best = TimeSpan::Max();
    std::int64_t found = 0;
};

/// The argument is the side of the square that is asked for.
void RTreeQueriesAgainstBoost(benchmark::State& state) {
    // Built on the first call and kept for both arguments, so the costly filling happens once and
    // outside the timed loop. Being static, it is also usable in the lambdas below without a
    // capture.
    static const Trees trees;
    RandomSource random(2);
    std::vector<RectangleF> areas;
    areas.reserve(kQueryCount);
    for (int i = 0; i < kQueryCount; ++i) {
        areas.emplace_back(RandomPoint(random, kWorldSide), Vector2(state.range(), state.range()));
    }

    Contestant<Item> ours;
    Contestant<BoostItem> theirs;
    std::int64_t allocations = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
        const AllocationCounter counter;
        ours.RunRound(areas, [](const RectangleF& area, auto& results) {
            trees.ours.Search(
                area, [](const Item&) { return true; }, results);
        });
        // Read before Boost's round, whose allocations must not count against our tree.
        allocations += counter.GetCount();
        theirs.RunRound(areas, [](const RectangleF& area, auto& results) {
            trees.theirs.query(geometry::index::intersects(ToBox(area)), std::back_inserter(results));
        });
    }
    ExpectAtMost(state, "allocations", static_cast<double>(allocations), 0);
    // Compares the totals over all squares, not the items themselves.
    ExpectAtMost(state, "disagreements", static_cast<double>(std::abs(ours.found - theirs.found)), 0);
    ExpectAtMost(state, "time_ratio", ours.best.GetTotalSeconds() / theirs.best.GetTotalSeconds(), 1.5,
                 Figure::Timing);
}
// The fixed 20 iterations give each tree 20 rounds to take its best from.
BENCHMARK(RTreeQueriesAgainstBoost)->Arg(50)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
