/*
 * Makes the tree's choices from plain rectangles and answers with indices, so no node is touched
 * here. Choices and sortings compare keys of up to three floats made by `MakeKey`, and equal keys
 * keep the earlier index. A split sorts the children by each of the four edges, picks an axis by
 * its summed margins, then picks one cut among that axis's two sortings. The object holds only
 * limits worked out once from the maximum entry count.
 */
#include "engine/geometry/rtree_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/geometry/geometry_math.hpp"

namespace engine {
namespace {

constexpr int kLeastMaxEntries = 2;
constexpr double kMinFill = 0.4;
constexpr double kReinsertShare = 0.3;

using Key = RTreeSortKey;

/// Turns NaN into infinity, so that it never wins and sorting keeps a strict order.
Key MakeKey(float first, float second = 0, float third = 0) {
    Key key{first, second, third};
    for (float& measure : key) {
        if (std::isnan(measure)) measure = std::numeric_limits<float>::infinity();
    }
    return key;
}

// `count` must be at least 1, since the key of index 0 is taken unconditionally. Only a strictly
// smaller key replaces the best one, so ties, and keys that are all infinite, give the lowest
// index.
template <class KeyOf>
size_t IndexOfLeast(size_t count, KeyOf keyOf) {
    size_t best = 0;
    Key bestKey = keyOf(0);
    for (size_t i = 1; i < count; ++i) {
        if (const Key key = keyOf(i); key < bestKey) {
            bestKey = key;
            best = i;
        }
    }
    return best;
}

template <class KeyOf>
std::vector<size_t> SortedIndices(std::span<const RectangleF> children, KeyOf keyOf) {
    std::vector<size_t> order(children.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::stable_sort(order, {}, [&](size_t i) { return keyOf(children[i]); });
    return order;
}

// `except` leaves out the child being measured, which would otherwise add the overlap with its own
// box.
float OverlapWithExcept(std::span<const RectangleF> children, const RectangleF& rect, size_t except) {
    float sum = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i != except) sum += rect.OverlapArea(children[i]);
    }
    return sum;
}

float OverlapOfChild(std::span<const RectangleF> children, size_t index) {
    return OverlapWithExcept(children, children[index], index);
}

/// The sortings by the lower and by the upper edge of one axis.
using Axis = std::array<RTreeAxisSorting, 2>;

float MarginSum(const Axis& axis) {
    float sum = 0;
    for (const RTreeAxisSorting& sorting : axis) {
        for (const RTreeDistribution& cut : sorting.distributions) sum += cut.MarginValue();
    }
    return sum;
}

}  // namespace

std::string RTreeReinsertCandidate::ToString() const {
    return fmt::format("Child {} at {}", index, distance);
}

// Needs at least `2 * minEntries` children; with fewer, the unsigned count of cuts would wrap
// around. Eleven children with a minimum of 4 give 11 - 8 + 1 = 4 cuts, whose first groups hold 4,
// 5, 6 and 7 children.
RTreeAxisSorting::RTreeAxisSorting(std::span<const RectangleF> children, size_t minEntries,
                                   Key (*keyOf)(const RectangleF&))
    : order(SortedIndices(children, keyOf)) {
    sorted.reserve(order.size());
    for (const size_t index : order) sorted.push_back(children[index]);
    const std::span<const RectangleF> all(sorted);

    distributions.resize(all.size() - 2 * minEntries + 1);
    distributions.front().rect1 = RectangleF::Union(all.first(minEntries));
    distributions.back().rect2 = RectangleF::Union(all.last(minEntries));
    // One pass fills `rect1` from the front and `rect2` from the back, each box growing its
    // neighbour's by one child, so no cut has to unite its whole group again.
    for (size_t k = 1; k < distributions.size(); ++k) {
        distributions[k].rect1 = distributions[k - 1].rect1.Union(all[minEntries + k - 1]);
        const size_t back = distributions.size() - 1 - k;
        distributions[back].rect2 = distributions[back + 1].rect2.Union(all[minEntries + back]);
    }
}

std::string RTreeAxisSorting::ToString() const {
    std::string text = fmt::format("Sorting of {} children:", sorted.size());
    for (const RectangleF& child : sorted) text += "\n  " + child.ToString();
    return text;
}

// For 10 entries the minimum becomes 4 and the reinsertion count 3. For 2 entries both round to 1,
// so a split still fills both groups and a reinsertion still relieves the node.
RTreeRules::RTreeRules(int maxEntries) {
    if (maxEntries < kLeastMaxEntries) throw std::invalid_argument("An R-tree node must hold two entries");
    maxEntries_ = static_cast<size_t>(maxEntries);
    minEntries_ = static_cast<size_t>(std::nearbyint(kMinFill * maxEntries));
    reinsertCount_ = static_cast<size_t>(std::nearbyint(kReinsertShare * maxEntries));
}

size_t RTreeRules::ChooseChild(std::span<const RectangleF> children, const RectangleF& rect,
                               bool childrenAreLeaves) {
    return IndexOfLeast(children.size(), [&](size_t i) {
        const RectangleF grown = children[i].Union(rect);
        // A child that already contains `rect` gains no overlap, which spares two passes over its
        // siblings. Above the leaves this term is 0 for every child, so area growth decides; if
        // boxes of area 16 and 4 both contain `rect`, the one of area 4 wins.
        const bool overlapMayGrow = childrenAreLeaves && grown != children[i];
        const float overlapGrowth =
            overlapMayGrow ? OverlapWithExcept(children, grown, i) - OverlapOfChild(children, i) : 0;
        return MakeKey(overlapGrowth, grown.GetArea() - children[i].GetArea(), children[i].GetArea());
    });
}

std::vector<RTreeReinsertCandidate> RTreeRules::RankForReinsertion(std::span<const RectangleF> children,
                                                                   const RectangleF& bounds) {
    // The tree passes the node's cached box, which already includes the child that caused the
    // overflow.
    const Vector2 centre = bounds.GetCentre();
    std::vector<RTreeReinsertCandidate> candidates;
    candidates.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        candidates.push_back({i, GeometryMath::Distance(children[i].GetCentre(), centre)});
    }
    // Farthest first; a distance that is no number comes last, and ties keep the children's order.
    std::ranges::stable_sort(
        candidates, {}, [](const RTreeReinsertCandidate& candidate) { return MakeKey(-candidate.distance); });
    return candidates;
}

std::vector<size_t> RTreeRules::ChooseReinserted(std::span<const RectangleF> children,
                                                 const RectangleF& bounds) const {
    const std::vector<RTreeReinsertCandidate> candidates = RankForReinsertion(children, bounds);
    std::vector<size_t> chosen;
    chosen.reserve(reinsertCount_);
    for (size_t i = 0; i < reinsertCount_ && i < candidates.size(); ++i)
        chosen.push_back(candidates[i].index);
    return chosen;
}

RTreeSplit RTreeRules::Split(std::span<const RectangleF> children) const {
    const auto sortBy = [&](Key (*keyOf)(const RectangleF&)) {
        return RTreeAxisSorting(children, minEntries_, keyOf);
    };
    const Axis x{sortBy([](const RectangleF& r) { return MakeKey(r.left, r.right, r.top); }),
                 sortBy([](const RectangleF& r) { return MakeKey(r.right, r.left, r.top); })};
    const Axis y{sortBy([](const RectangleF& r) { return MakeKey(r.top, r.bottom, r.left); }),
                 sortBy([](const RectangleF& r) { return MakeKey(r.bottom, r.top, r.left); })};
    // Equal margins, or a sum that is NaN, make the comparison false and select `y`.
    const Axis& axis = MarginSum(x) < MarginSum(y) ? x : y;

    const size_t cuts = axis[0].distributions.size();
    // Numbers the cuts of both sortings in one row. With 4 cuts each, index 6 means sorting 6 / 4
    // = 1 and cut 6 % 4 = 2; with a minimum of 4, the first group then gets 4 + 2 = 6 children.
    const size_t best = IndexOfLeast(axis.size() * cuts, [&](size_t i) {
        const RTreeDistribution& cut = axis[i / cuts].distributions[i % cuts];
        return MakeKey(cut.OverlapValue(), cut.AreaValue());
    });
    return {axis[best / cuts].order, minEntries_ + best % cuts};
}

}  // namespace engine
