#pragma once

#include <memory>

#include "base/json.hpp"
#include "engine/geometry/rtree_node.hpp"

/// The stored form of an `RTree`, kept apart so that the tree's header does not need the JSON library.
/// It works on a tree whose leaves hold item ids (`RTreeLeafNode<int>`).
namespace engine::RTreeJson {

Json Write(const RTreeNode& root);

/// Null when the stored item count is not `itemCount`. Throws `InvalidGeometryException` when the document
/// is malformed or does not fit nodes of `maxEntries`.
RTreeEntry Read(const Json& json, size_t itemCount, size_t maxEntries);

/// A tree of the same shape and bounds with every item passed through `convert`.
template <class From, class To, class Convert>
RTreeEntry ConvertItems(const RTreeNode& node, const Convert& convert) {
    if (node.IsLeaf()) {
        auto leaf = std::make_unique<RTreeLeafNode<To>>(node.height, node.bounds);
        for (const From& item : static_cast<const RTreeLeafNode<From>&>(node).children) {
            leaf->children.push_back(convert(item));
        }
        return leaf;
    }
    auto inner = std::make_unique<RTreeInnerNode>(node.height, node.bounds);
    for (const RTreeEntry& child : static_cast<const RTreeInnerNode&>(node).children) {
        inner->children.push_back(ConvertItems<From, To>(*child, convert));
    }
    return inner;
}

}  // namespace engine::RTreeJson
