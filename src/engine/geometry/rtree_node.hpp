#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry/rectangle_f.hpp"

namespace engine {

/// A node of an `RTree`: the cached box around its children, as they were when last measured.
struct RTreeNode {
    explicit RTreeNode(int nodeHeight, RectangleF box = {}) : bounds(box), height(nodeHeight) {}
    virtual ~RTreeNode() = default;

    bool IsLeaf() const { return height == 1; }

    RectangleF bounds;
    /// Counted from the leaves, which have height 1. It also tells the two kinds of node apart.
    const int height;
};

/// A node with its children, in insertion order: ties and the order of search results depend on it.
template <class Child>
struct RTreeNodeOf : RTreeNode {
    using RTreeNode::RTreeNode;
    std::vector<Child> children;
};

/// A slot of an inner node.
using RTreeEntry = std::unique_ptr<RTreeNode>;
using RTreeInnerNode = RTreeNodeOf<RTreeEntry>;
template <class Item>
using RTreeLeafNode = RTreeNodeOf<Item>;

/// A debug text of a node: its kind, its cached box and child count, then the rectangle of each child.
std::string DescribeRTreeNode(const RTreeNode& node, std::span<const RectangleF> children);

}  // namespace engine
