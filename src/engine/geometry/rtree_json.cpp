/*
 * Turns a tree of item ids into JSON and back, both by recursion over the nodes. Writing counts
 * the ids on the way, so that the document can carry its height and item count beside the root.
 * Reading compares that count first, then lets the stored height decide at each level whether
 * leaves or inner nodes are expected.
 */
#include "engine/geometry/rtree_json.hpp"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine_exceptions.hpp"

namespace engine::RTreeJson {
namespace {

/// Far above any real tree; it bounds the recursion on a damaged document.
constexpr int kMaxHeight = 64;

void Require(bool condition, const char* fault) {
    if (!condition) throw InvalidGeometryException(std::string("Stored spatial index: ") + fault);
}

Json WriteNode(const RTreeNode& node, size_t& itemCount) {
    Json json;
    // `ReadNode` takes the edges back by position, so this order is part of the stored form.
    json["bounds"] = {node.bounds.left, node.bounds.top, node.bounds.right, node.bounds.bottom};
    if (node.IsLeaf()) {
        const auto& ids = static_cast<const RTreeLeafNode<int>&>(node).children;
        json["items"] = ids;
        itemCount += ids.size();
        return json;
    }
    for (const RTreeEntry& child : static_cast<const RTreeInnerNode&>(node).children) {
        json["children"].push_back(WriteNode(*child, itemCount));
    }
    return json;
}

RTreeEntry ReadNode(const Json& json, int height, size_t itemCount, size_t maxEntries) {
    const auto edges = json.at("bounds").get<std::array<float, 4>>();
    const RectangleF bounds(edges[0], edges[1], edges[2], edges[3]);
    const Json& children = json.at(height == 1 ? "items" : "children");
    Require(children.is_array() && children.size() <= maxEntries, "a node's entries do not fit");

    if (height == 1) {
        auto leaf = std::make_unique<RTreeLeafNode<int>>(height, bounds);
        for (const Json& id : children) {
            // A negative id turns into a huge `size_t` and so fails the same range check; with 5
            // items, ids 0 to 4 pass.
            Require(id.is_number_integer() && id.get<size_t>() < itemCount, "an item id is out of range");
            leaf->children.push_back(id.get<int>());
        }
        return leaf;
    }
    // `RTreeRules::ChooseChild` reads the first child without a check; an empty leaf is accepted,
    // as an empty tree has one.
    Require(!children.empty(), "an inner node has no children");
    auto inner = std::make_unique<RTreeInnerNode>(height, bounds);
    for (const Json& child : children) {
        inner->children.push_back(ReadNode(child, height - 1, itemCount, maxEntries));
    }
    return inner;
}

}  // namespace

Json Write(const RTreeNode& root) {
    size_t itemCount = 0;
    Json rootJson = WriteNode(root, itemCount);
    return {{"height", root.height}, {"itemCount", itemCount}, {"root", std::move(rootJson)}};
}

RTreeEntry Read(const Json& json, size_t itemCount, size_t maxEntries) {
    try {
        if (json.at("itemCount").get<size_t>() != itemCount) return nullptr;
        // Read in 64 bits, so that the range is checked before the value is narrowed to `int`.
        const auto height = json.at("height").get<int64_t>();
        Require(height >= 1 && height <= kMaxHeight, "the height is out of range");
        return ReadNode(json.at("root"), static_cast<int>(height), itemCount, maxEntries);
    } catch (const Json::exception& error) {
        throw InvalidGeometryException(std::string("Stored spatial index: ") + error.what());
    }
}

}  // namespace engine::RTreeJson
