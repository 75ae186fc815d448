#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry/rectangle_f.hpp"

namespace engine {

/// The outcome of splitting a node: the first `firstCount` indices of `order` form one group.
struct RTreeSplit {
    std::vector<size_t> order;
    size_t firstCount = 0;
};

/// A child that an overflowing node may give up, with how far its centre lies from the node's.
struct RTreeReinsertCandidate {
    size_t index = 0;
    float distance = 0;

    std::string ToString() const;
};

/// One way of cutting a sorted list of children in two.
struct RTreeDistribution {
    RectangleF rect1;
    RectangleF rect2;

    float AreaValue() const { return rect1.GetArea() + rect2.GetArea(); }
    float MarginValue() const {
        return rect1.GetWidth() + rect1.GetHeight() + rect2.GetWidth() + rect2.GetHeight();
    }
    float OverlapValue() const { return rect1.OverlapArea(rect2); }
};

/// Measures compared in order; the smaller comes first.
using RTreeSortKey = std::array<float, 3>;

/// The children sorted by one edge, and every cut that leaves both groups `minEntries` or more.
struct RTreeAxisSorting {
    RTreeAxisSorting(std::span<const RectangleF> children, size_t minEntries,
                     RTreeSortKey (*keyOf)(const RectangleF&));

    /// A debug text: the number of children, then each child's rectangle in sorted order.
    std::string ToString() const;

    /// Indices of the children in sorted order, and their rectangles in that order.
    std::vector<size_t> order;
    std::vector<RectangleF> sorted;
    std::vector<RTreeDistribution> distributions;
};

/// The decisions of an R*-tree, which need only the rectangles of one node's children.
/// Measures that are not numbers (`RectangleF::Infinite` has no finite area) fall back to the first choice.
class RTreeRules {
public:
    /// Throws `std::invalid_argument` below two entries, where a split would leave an empty node.
    explicit RTreeRules(int maxEntries);

    size_t GetMaxEntries() const { return maxEntries_; }
    size_t GetMinEntries() const { return minEntries_; }

    /// The child that should receive `rect`: by least growth of overlap (among leaves only), then least
    /// growth of area, then least area.
    static size_t ChooseChild(std::span<const RectangleF> children, const RectangleF& rect,
                              bool childrenAreLeaves);

    /// Every child of an overflowing node, farthest from the node's centre first.
    static std::vector<RTreeReinsertCandidate> RankForReinsertion(std::span<const RectangleF> children,
                                                                  const RectangleF& bounds);
    /// The children an overflowing node gives up, farthest from its centre first.
    std::vector<size_t> ChooseReinserted(std::span<const RectangleF> children,
                                         const RectangleF& bounds) const;

    /// Cuts across the axis of least margin, where the two groups overlap least.
    RTreeSplit Split(std::span<const RectangleF> children) const;

private:
    size_t maxEntries_;
    size_t minEntries_;
    size_t reinsertCount_;
};

}  // namespace engine
