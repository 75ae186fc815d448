/*
 * Builds a node's debug text from its cached box and from child rectangles measured by the caller,
 * as the item type is unknown here.
 */
#include "engine/geometry/rtree_node.hpp"

#include <fmt/format.h>

namespace engine {

std::string DescribeRTreeNode(const RTreeNode& node, std::span<const RectangleF> children) {
    std::string text = fmt::format("{} {} with {} children", node.IsLeaf() ? "Leaf" : "Inner node",
                                   node.bounds.ToString(), children.size());
    if (!children.empty()) text += ":";
    for (const RectangleF& child : children) text += "\n  " + child.ToString();
    return text;
}

}  // namespace engine
