/*
 * Tests the R-tree against a plain scan over the same boxes, and tests its splitting and
 * reinsertion rules on small hand-made layouts. The trees hold integer ids and ask the fixture for
 * the rectangles, so the fixture's boxes and ids have to stay in step with the tree under test.
 * Storing to JSON and loading it back is covered too, including damaged documents that must leave
 * the tree unchanged.
 */
#include "engine/geometry/rtree.hpp"

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_exceptions.hpp"

namespace engine {
namespace {

class RTreeTest : public testing::Test {
protected:
    // Sides run from 0 to largest - 1, so boxes without width or height occur too.
    RectangleF RandomBox(unsigned largest) {
        const Vector2 position(random_() % 1000, random_() % 1000);
        return {position, Vector2(random_() % largest, random_() % largest)};
    }

    // The tree looks boxes up through this fixture whenever it needs them, so an id's box must be
    // in boxes_ before the id is inserted.
    RTree<int> EmptyTree(int maxEntries) {
        return {maxEntries, [this](int id) { return boxes_[id]; }};
    }

    // Replaces the fixture's boxes, so a tree filled earlier no longer matches them. With
    // infiniteEvery at 10, ids 0, 10, 20 and so on cover the whole plane; 0 turns this off.
    RTree<int> FilledTree(int maxEntries, int count, int infiniteEvery = 0) {
        RTree<int> tree = EmptyTree(maxEntries);
        boxes_.clear();
        ids_.clear();
        for (int id = 0; id < count; ++id) {
            boxes_.push_back(infiniteEvery && id % infiniteEvery == 0 ? RectangleF::Infinite : RandomBox(40));
            ids_.push_back(id);
            tree.Insert(id);
        }
        return tree;
    }

    void ExpectAgreesWithBruteForce(const RTree<int>& tree) {
        // Leaves out every seventh id, so the filter is tested along with the area.
        const auto wanted = [](int id) { return id % 7 != 0; };
        for (int query = 0; query < 100; ++query) {
            // The first query covers everything and must return every wanted item.
            const RectangleF area = query == 0 ? RectangleF::Infinite : RandomBox(200);
            std::vector<int> expected, found;
            for (const int id : ids_) {
                if (wanted(id) && area.Intersects(boxes_[id])) expected.push_back(id);
            }
            tree.Search(area, wanted, found);
            // A search may report in any order, while expected is already ascending because ids_
            // is.
            std::ranges::sort(found);
            ASSERT_EQ(found, expected);
        }
    }

    // The fixed seed makes every run use the same boxes.
    std::mt19937 random_{3};
    std::vector<RectangleF> boxes_;
    std::vector<int> ids_;
};

// Walks down from the given node. Since each child is exactly one lower than its parent, all
// leaves lie at the same depth.
void ExpectBalanced(const RTree<int>& tree, const RTreeNode& node, const RTreeRules& rules, bool isRoot) {
    size_t count = 0;
    if (node.IsLeaf()) {
        count = static_cast<const RTreeLeafNode<int>&>(node).children.size();
    } else {
        for (const RTreeEntry& child : static_cast<const RTreeInnerNode&>(node).children) {
            ++count;
            EXPECT_EQ(child->height, node.height - 1);
            ExpectBalanced(tree, *child, rules, false);
        }
    }
    EXPECT_LE(count, rules.GetMaxEntries()) << tree.Describe(node);
    // The root may fall below the minimum but must not be empty.
    EXPECT_GE(count, isRoot ? 1 : rules.GetMinEntries()) << tree.Describe(node);
}

TEST_F(RTreeTest, AgreesWithBruteForceBeforeAndAfterStoring) {
    for (const int maxEntries : {3, 4, 5, 16}) {
        SCOPED_TRACE(maxEntries);
        const RTree<int> tree = FilledTree(maxEntries, 2000);
        ExpectAgreesWithBruteForce(tree);
        ExpectBalanced(tree, tree.GetRoot(), RTreeRules(maxEntries), true);

        RTree<int> restored = EmptyTree(maxEntries);
        // Goes through text and back, so that the document is tested as it would be read from
        // storage.
        ASSERT_TRUE(restored.FromJson(Json::parse(tree.ToJson(std::identity{}).dump()), ids_));
        EXPECT_EQ(restored.ToJson(std::identity{}), tree.ToJson(std::identity{}));
        // The new id is the index its box is about to get, and the box has to be there before
        // Insert asks for it. The insertion shows that a restored tree can still grow.
        ids_.push_back(static_cast<int>(boxes_.size()));
        boxes_.push_back(RandomBox(40));
        restored.Insert(ids_.back());
        ExpectAgreesWithBruteForce(restored);
    }
}

TEST_F(RTreeTest, HoldsItemsThatCoverTheWholePlane) {
    // With 1 every item covers the plane, so no position tells them apart; with 10 they are mixed
    // among ordinary boxes.
    for (const int every : {1, 10}) ExpectAgreesWithBruteForce(FilledTree(4, 300, every));
}

TEST_F(RTreeTest, GrowsWhenTheRootOverflowsAndForgetsOnClear) {
    // Sixteen items just fit into a single leaf. The seventeenth splits it, which gives a new root
    // above two leaves.
    EXPECT_EQ(FilledTree(16, 16).GetHeight(), 1);
    RTree<int> tree = FilledTree(16, 17);
    EXPECT_EQ(tree.GetHeight(), 2);
    EXPECT_TRUE(tree.Describe(tree.GetRoot()).starts_with("Inner node")) << tree.Describe(tree.GetRoot());
    const auto& leaves = static_cast<const RTreeInnerNode&>(tree.GetRoot()).children;
    ASSERT_EQ(leaves.size(), 2u);
    // Each child is listed on a line of its own, with the rectangle that the tree sees now.
    const std::string firstLeaf = tree.Describe(*leaves.front());
    const auto& items = static_cast<const RTreeLeafNode<int>&>(*leaves.front()).children;
    // Every child adds one line break, so the heading is not counted.
    EXPECT_EQ(std::ranges::count(firstLeaf, '\n'), std::ssize(items));
    EXPECT_NE(firstLeaf.find(boxes_[items.back()].ToString()), std::string::npos) << firstLeaf;
    tree.Clear();
    // The scan must expect nothing as well. The references to leaves and items above are not to be
    // used after Clear.
    ids_.clear();
    ExpectAgreesWithBruteForce(tree);
}

TEST_F(RTreeTest, ADamagedDocumentLeavesTheTreeAsItWas) {
    // Six items with at most four per node make two leaves, which the paths into /root/children/1
    // below rely on.
    RTree<int> tree = FilledTree(4, 6);
    const Json good = tree.ToJson(std::identity{});
    std::vector<std::string> warnings;
    const Subscription sink = AddLogSink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings.emplace_back(line);
    });
    // Five ids for six stored items: the load is refused with false and a logged assertion, not
    // with an exception.
    EXPECT_FALSE(tree.FromJson(good, std::span(ids_).first(5)));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with(kFailedAssertion)) << warnings[0];
    EXPECT_NE(warnings[0].find("number of items"), std::string::npos) << warnings[0];
    ExpectAgreesWithBruteForce(tree);

    // The true height is 2 and the valid items are 0 to 5, so 3, 6 and -1 lie just outside.
    const std::pair<const char*, Json> damages[] = {{"/height", 0},
                                                    {"/height", 3},
                                                    {"/root/bounds", "wide"},
                                                    {"/root/children", Json::array()},
                                                    {"/root/children/1/items/0", 6},
                                                    {"/root/children/1/items/0", -1}};
    for (const auto& [member, value] : damages) {
        // Each round starts from a sound copy, so it carries one damage at a time.
        Json damaged = good;
        damaged[Json::json_pointer(member)] = value;
        EXPECT_THROW(tree.FromJson(damaged, ids_), InvalidGeometryException) << member;
    }
    EXPECT_EQ(tree.ToJson(std::identity{}), good);
    EXPECT_EQ(warnings.size(), 1u) << "only the count is asserted; damage is thrown";
}

TEST(RTreeRules, SplitsBetweenClustersAndGivesUpTheFarthest) {
    const RTreeRules rules(4);
    const RectangleF boxes[] = {{90, 0, 91, 1}, {0, 0, 1, 1}, {99, 0, 120, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}};
    const RTreeSplit split = rules.Split(boxes);
    // Sorted by left edge the boxes start at 0, 2, 4, 90 and 99. The wide gap after the third puts
    // three in the first group.
    EXPECT_EQ(split.order, (std::vector<size_t>{1, 3, 4, 0, 2}));
    EXPECT_EQ(split.firstCount, 3u);
    // The union is centred at x = 60. Box 1 has its centre at 0.5, which is 59.5 away and the
    // farthest; box 2 reaches out to 120, but its centre is just 49.5 away.
    EXPECT_EQ(rules.ChooseReinserted(boxes, RectangleF::Union(boxes)), std::vector<size_t>{1});
}

TEST(RTreeRules, ReinsertionCandidatesAndSortingsDescribeThemselves) {
    const RectangleF boxes[] = {{4, -1, 6, 1}, {-1, -1, 1, 1}, {9, -1, 11, 1}};
    // The node's centre is (5, 0): the boxes lie 1, 5 and 5 from it.
    const auto candidates = RTreeRules::RankForReinsertion(boxes, RectangleF::Union(boxes));
    ASSERT_EQ(candidates.size(), 3u);
    // Farthest first. Boxes 1 and 2 are both 5 away, and the tie keeps their original order.
    EXPECT_EQ(candidates[0].index, 1u);
    EXPECT_EQ(candidates[1].index, 2u);
    EXPECT_EQ(candidates[2].index, 0u);
    EXPECT_FLOAT_EQ(candidates[0].distance, 5);
    // Box 0 has its own centre at (5, 0), the same point as the node's, so it ranks last.
    EXPECT_FLOAT_EQ(candidates[2].distance, 0);
    EXPECT_EQ(candidates[0].ToString(), "Child 1 at 5");

    const RTreeAxisSorting byLeft(boxes, 1, [](const RectangleF& r) {
        return RTreeSortKey{r.left, r.right, 0};
    });
    EXPECT_EQ(byLeft.order, (std::vector<size_t>{1, 0, 2}));
    // With at least one box per side, three boxes can be divided as 1 and 2 or as 2 and 1.
    EXPECT_EQ(byLeft.distributions.size(), 2u);
    EXPECT_EQ(byLeft.ToString(), "Sorting of 3 children:\n  " + boxes[1].ToString() + "\n  " +
                                     boxes[0].ToString() + "\n  " + boxes[2].ToString());
}

}  // namespace
}  // namespace engine
