#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/debug_assert.hpp"
#include "engine/geometry/rtree_json.hpp"
#include "engine/geometry/rtree_node.hpp"
#include "engine/geometry/rtree_rules.hpp"

namespace engine {

/// An R*-tree: finds the items whose rectangles meet a query rectangle.
///
/// It only grows; single items cannot be removed or moved. An item's rectangle is asked of the bounds
/// selector each time it is needed, but its leaf keeps the box it had at insertion, so an item that moves
/// out of that box is no longer found. `Item` is a small copyable handle, such as a pointer.
template <class Item, class BoundsSelector = std::function<RectangleF(const Item&)>>
class RTree {
public:
    RTree(int maxEntries, BoundsSelector boundsSelector, std::string tag = {})
        : rules_(maxEntries), boundsSelector_(std::move(boundsSelector)), tag_(std::move(tag)) {
        Clear();
    }

    const std::string& GetTag() const { return tag_; }
    int GetHeight() const { return root_->height; }
    const RTreeNode& GetRoot() const { return *root_; }

    /// Duplicates are kept, and found once per insertion.
    void Insert(Item item) {
        RTreeOverflowState state;
        InsertAt(std::move(item), 0, state);
        while (!state.pending.empty()) {
            auto [child, level] = std::move(state.pending.front());
            state.pending.pop_front();
            std::visit([&, level = level](auto& held) { InsertAt(std::move(held), level, state); }, child);
        }
    }

    void Clear() { root_ = std::make_unique<Leaf>(1); }

    /// A debug text of a node of this tree, with its children's rectangles as they are now.
    std::string Describe(const RTreeNode& node) const {
        std::vector<RectangleF> children;
        if (node.IsLeaf()) {
            for (const Item& item : static_cast<const Leaf&>(node).children)
                children.push_back(BoundsOf(item));
        } else {
            for (const RTreeEntry& child : static_cast<const RTreeInnerNode&>(node).children)
                children.push_back(BoundsOf(child));
        }
        return DescribeRTreeNode(node, children);
    }

    /// Appends to `results` every item that passes `filter` and touches `rect`, depth first. Allocates
    /// nothing but what `results` needs to grow. The filter must not change the tree.
    template <class Filter, class Results>
    void Search(const RectangleF& rect, const Filter& filter, Results& results) const {
        SearchNode(*root_, rect, filter, results);
    }

    /// The whole tree, with each item as the index that `idOf` gives it. Callers include the JSON library.
    template <class IdOf>
    auto ToJson(const IdOf& idOf) const {
        return RTreeJson::Write(*RTreeJson::ConvertItems<Item, int, IdOf>(*root_, idOf));
    }

    /// Replaces the tree by a stored one whose ids index `items`. False, after a failed assertion, when the
    /// item count differs; throws `InvalidGeometryException` for a malformed document. Either way the tree
    /// then stays as it was.
    bool FromJson(const Json& json, std::span<const Item> items) {
        const RTreeEntry stored = RTreeJson::Read(json, items.size(), rules_.GetMaxEntries());
        if (!stored) {
            DebugFail("The stored spatial index was written for another number of items");
            return false;
        }
        root_ = RTreeJson::ConvertItems<int, Item>(*stored, [&](int id) { return items[id]; });
        return true;
    }

private:
    using Leaf = RTreeLeafNode<Item>;

    /// One step of a descent: the node passed and the child taken.
    struct RTreePathStep {
        RTreeInnerNode* node;
        size_t index;
    };
    using Path = std::vector<RTreePathStep>;

    /// The work that one insertion sets off.
    struct RTreeOverflowState {
        /// Nodes that gave up entries already; they are split the next time they overflow.
        std::vector<const RTreeNode*> visited;
        /// Children waiting to go back in, with their level (0 for an item, else the node's height).
        std::deque<std::pair<std::variant<Item, RTreeEntry>, int>> pending;
    };

    template <class Filter, class Results>
    void SearchNode(const RTreeNode& node, const RectangleF rect, const Filter& filter,
                    Results& results) const {
        if (node.IsLeaf()) {
            for (const Item& item : static_cast<const Leaf&>(node).children) {
                if (filter(item) && rect.Intersects(BoundsOf(item))) results.push_back(item);
            }
            return;
        }
        for (const RTreeEntry& child : static_cast<const RTreeInnerNode&>(node).children) {
            if (rect.Intersects(child->bounds)) SearchNode(*child, rect, filter, results);
        }
    }

    RectangleF BoundsOf(const Item& item) const { return boundsSelector_(item); }
    RectangleF BoundsOf(const RTreeEntry& node) const { return node->bounds; }

    /// Valid until the next call.
    template <class Child>
    std::span<const RectangleF> MeasureChildren(const RTreeNodeOf<Child>& node) {
        measured_.clear();
        for (const Child& child : node.children) measured_.push_back(BoundsOf(child));
        return measured_;
    }

    template <class Child>
    void Add(RTreeNodeOf<Child>& node, Child child) {
        node.bounds = node.children.empty() ? BoundsOf(child) : node.bounds.Union(BoundsOf(child));
        node.children.push_back(std::move(child));
    }

    template <class Child>
    void RecalculateBounds(RTreeNodeOf<Child>& node) {
        node.bounds = RectangleF::Union(MeasureChildren(node));
    }

    void RecalculateAlongPath(const Path& path) {
        for (auto step = path.rbegin(); step != path.rend(); ++step) RecalculateBounds(*step->node);
    }

    static void EnlargeAlongPath(const RTreeNode& node, const Path& path) {
        for (const RTreePathStep& step : path) step.node->bounds = step.node->bounds.Union(node.bounds);
    }

    /// The node of height `level` + 1 that should receive `rect`; `path` gets the way down to its parent.
    RTreeNode& ChooseSubtree(const RectangleF& rect, int level, Path& path) {
        RTreeNode* node = root_.get();
        while (node->height > level + 1) {
            auto* inner = static_cast<RTreeInnerNode*>(node);
            const size_t index = RTreeRules::ChooseChild(MeasureChildren(*inner), rect, inner->height == 2);
            path.push_back({inner, index});
            node = inner->children[index].get();
        }
        return *node;
    }

    template <class Child>
    void InsertAt(Child child, int level, RTreeOverflowState& state) {
        Path path;
        auto& node = static_cast<RTreeNodeOf<Child>&>(ChooseSubtree(BoundsOf(child), level, path));
        Add(node, std::move(child));
        EnlargeAlongPath(node, path);
        HandleOverflow(node, path, state);
    }

    template <class Child>
    void HandleOverflow(RTreeNodeOf<Child>& node, Path& path, RTreeOverflowState& state) {
        if (node.children.size() <= rules_.GetMaxEntries()) return;
        if (path.empty()) return SplitRoot(node);
        // Erased at once: the split frees the node, and a new one may get its address.
        if (std::erase(state.visited, &node) == 0) return GiveUpFarthest(node, path, state);

        auto [first, second] = Split(node);
        RTreeInnerNode& parent = *path.back().node;
        parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(path.back().index));
        Add(parent, std::move(first));
        Add(parent, std::move(second));
        RecalculateAlongPath(path);
        path.pop_back();
        HandleOverflow(parent, path, state);
    }

    template <class Child>
    void GiveUpFarthest(RTreeNodeOf<Child>& node, const Path& path, RTreeOverflowState& state) {
        state.visited.push_back(&node);
        std::vector<size_t> leaving = rules_.ChooseReinserted(MeasureChildren(node), node.bounds);
        for (const size_t index : leaving) {
            state.pending.emplace_back(std::move(node.children[index]), node.height - 1);
        }
        std::ranges::sort(leaving, std::greater{});
        for (const size_t index : leaving) {
            node.children.erase(node.children.begin() + static_cast<std::ptrdiff_t>(index));
        }
        RecalculateBounds(node);
        RecalculateAlongPath(path);
    }

    template <class Child>
    void SplitRoot(RTreeNodeOf<Child>& oldRoot) {
        auto [first, second] = Split(oldRoot);
        auto root = std::make_unique<RTreeInnerNode>(oldRoot.height + 1);
        Add(*root, std::move(first));
        Add(*root, std::move(second));
        root_ = std::move(root);
    }

    /// Moves the children into two new nodes, which the caller puts in the old one's place.
    template <class Child>
    std::pair<RTreeEntry, RTreeEntry> Split(RTreeNodeOf<Child>& node) {
        const RTreeSplit split = rules_.Split(MeasureChildren(node));
        auto first = CreateEmptyLike(node);
        auto second = CreateEmptyLike(node);
        for (size_t i = 0; i < split.order.size(); ++i) {
            Add(i < split.firstCount ? *first : *second, std::move(node.children[split.order[i]]));
        }
        return {std::move(first), std::move(second)};
    }

    template <class Child>
    std::unique_ptr<RTreeNodeOf<Child>> CreateEmptyLike(const RTreeNodeOf<Child>& node) const {
        auto empty = std::make_unique<RTreeNodeOf<Child>>(node.height);
        empty->children.reserve(rules_.GetMaxEntries() + 1);
        return empty;
    }

    RTreeRules rules_;
    BoundsSelector boundsSelector_;
    std::string tag_;
    RTreeEntry root_;
    std::vector<RectangleF> measured_;
};

}  // namespace engine
