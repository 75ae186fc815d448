#pragma once

#include <span>
#include <vector>

#include "engine/geometry/rectangle_f.hpp"

namespace engine {

/// The outcome of splitting a node: the first `firstCount` indices of `order` form one group.
struct RTreeSplit {
    std::vector<size_t> order;
    size_t firstCount = 0;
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
