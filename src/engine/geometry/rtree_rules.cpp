#include "engine/geometry/rtree_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/geometry/geometry_math.hpp"

namespace engine {
namespace {

constexpr int kLeastMaxEntries = 2;
constexpr double kMinFill = 0.4;
constexpr double kReinsertShare = 0.3;

/// Measures compared in order; the smaller wins.
using Key = std::array<float, 3>;

/// Turns NaN into infinity, so that it never wins and sorting keeps a strict order.
Key MakeKey(float first, float second = 0, float third = 0) {
    Key key{first, second, third};
    for (float& measure : key) {
        if (std::isnan(measure)) measure = std::numeric_limits<float>::infinity();
    }
    return key;
}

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

/// One way of cutting a sorted list in two.
struct RTreeDistribution {
    RectangleF rect1;
    RectangleF rect2;

    float AreaValue() const { return rect1.GetArea() + rect2.GetArea(); }
    float MarginValue() const {
        return rect1.GetWidth() + rect1.GetHeight() + rect2.GetWidth() + rect2.GetHeight();
    }
    float OverlapValue() const { return rect1.OverlapArea(rect2); }
};

/// The children sorted by one edge, and every cut that leaves both groups `minEntries` or more.
struct RTreeAxisSorting {
    RTreeAxisSorting(std::span<const RectangleF> children, size_t minEntries, Key (*keyOf)(const RectangleF&))
        : order(SortedIndices(children, keyOf)) {
        std::vector<RectangleF> sorted;
        sorted.reserve(order.size());
        for (const size_t index : order) sorted.push_back(children[index]);
        const std::span<const RectangleF> all(sorted);

        distributions.resize(all.size() - 2 * minEntries + 1);
        distributions.front().rect1 = RectangleF::Union(all.first(minEntries));
        distributions.back().rect2 = RectangleF::Union(all.last(minEntries));
        for (size_t k = 1; k < distributions.size(); ++k) {
            distributions[k].rect1 = distributions[k - 1].rect1.Union(all[minEntries + k - 1]);
            const size_t back = distributions.size() - 1 - k;
            distributions[back].rect2 = distributions[back + 1].rect2.Union(all[minEntries + back]);
        }
    }

    std::vector<size_t> order;
    std::vector<RTreeDistribution> distributions;
};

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
        const bool overlapMayGrow = childrenAreLeaves && grown != children[i];
        const float overlapGrowth =
            overlapMayGrow ? OverlapWithExcept(children, grown, i) - OverlapOfChild(children, i) : 0;
        return MakeKey(overlapGrowth, grown.GetArea() - children[i].GetArea(), children[i].GetArea());
    });
}

std::vector<size_t> RTreeRules::ChooseReinserted(std::span<const RectangleF> children,
                                                 const RectangleF& bounds) const {
    std::vector<size_t> order = SortedIndices(children, [centre = bounds.GetCentre()](const RectangleF& r) {
        return MakeKey(-GeometryMath::DistanceSquared(r.GetCentre(), centre));
    });
    order.resize(reinsertCount_);
    return order;
}

RTreeSplit RTreeRules::Split(std::span<const RectangleF> children) const {
    const auto sortBy = [&](Key (*keyOf)(const RectangleF&)) {
        return RTreeAxisSorting(children, minEntries_, keyOf);
    };
    const Axis x{sortBy([](const RectangleF& r) { return MakeKey(r.left, r.right, r.top); }),
                 sortBy([](const RectangleF& r) { return MakeKey(r.right, r.left, r.top); })};
    const Axis y{sortBy([](const RectangleF& r) { return MakeKey(r.top, r.bottom, r.left); }),
                 sortBy([](const RectangleF& r) { return MakeKey(r.bottom, r.top, r.left); })};
    const Axis& axis = MarginSum(x) < MarginSum(y) ? x : y;

    const size_t cuts = axis[0].distributions.size();
    const size_t best = IndexOfLeast(axis.size() * cuts, [&](size_t i) {
        const RTreeDistribution& cut = axis[i / cuts].distributions[i % cuts];
        return MakeKey(cut.OverlapValue(), cut.AreaValue());
    });
    return {axis[best / cuts].order, minEntries_ + best % cuts};
}

}  // namespace engine
