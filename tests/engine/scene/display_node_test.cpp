/*
 * Tests how scene nodes derive their place, bounds and depth from the nodes above them, and how
 * the sprites built on them pick a frame or a size. World values are cached and worked out when
 * read, so the tests change an ancestor and then ask a descendant. Parents own their children, and
 * a detached node is released when the frame's disposal is flushed. The setting that lets children
 * count towards bounds is static, and a test that turns it on must turn it off again.
 */
#include "engine/scene/display_node.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/frame_disposal.hpp"
#include "engine/scene/nodes/animated_sprite.hpp"
#include "engine/scene/nodes/frame_sprite.hpp"
#include "engine/scene/nodes/stretch_sprite.hpp"
#include "support/framework/pixels.hpp"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

TEST(DisplayNode, InheritsWhatItsModeSays) {
    const auto top = std::make_shared<DisplayNode>();
    top->SetUniformScale(10);
    top->SetRotationDegrees(90);
    const auto parent = top->Add<DisplayNode>();
    parent->SetPosition(5, 0);
    parent->SetUniformScale(2);
    const auto child = parent->Add<DisplayNode>();
    child->SetPosition(1, 0);
    child->SetRotation(0.5f);
    child->SetUniformScale(3);

    // The parent stands at (0, 50) with a world scale of 20 and a quarter turn. In full, the
    // child's (1, 0) becomes (0, 20) from there, thus (0, 70), with a scale of 10 * 2 * 3 = 60.
    // With position alone it is added unturned and unscaled, which gives (1, 50).
    const float quarter = top->GetRotation();
    const struct {
        TransformInheritance mode;
        Vector2 position;
        float rotation;
        float scale;
    } cases[] = {
        {TransformInheritance::Full, {0, 70}, quarter + 0.5f, 60},
        {TransformInheritance::PositionOnly, {1, 50}, 0.5f, 3},
        {TransformInheritance::RotationAndScale, {0, 20}, 0, 2},
        {TransformInheritance::PositionAndRotation, {1, 50}, quarter + 0.5f, 6},
    };
    for (const auto& c : cases) {
        child->SetTransformInheritance(c.mode);
        EXPECT_LT(Vector2::Distance(child->GetWorldPosition(), c.position), kTolerance);
        EXPECT_NEAR(child->GetWorldRotation(), c.rotation, kTolerance);
        EXPECT_EQ(child->GetWorldScale(), Vector2(c.scale));
        // Whatever the mode, the inverse has to lead from the node's world position back to its
        // own origin.
        EXPECT_LT(child->GetInverseWorldTransform().Transform(c.position).Length(), kTolerance);
    }
}

TEST(DisplayNode, CachedBoundsFollowEveryChangeAbove) {
    auto top = std::make_shared<DisplayNode>();
    const auto middle = top->Add<DisplayNode>();
    const auto leaf = middle->Add<DisplayNode>();
    leaf->SetAnchors(Anchor::Near, Anchor::Far);
    leaf->SetLocalSize(100, 50);
    EXPECT_EQ(leaf->GetBounds(), RectangleF(0, -50, 100, 0));

    // Setting the value it already has is no change, and must not make the nodes below recompute.
    top->SetPosition(0, 0);
    EXPECT_FALSE(leaf->IsWorldDirty());
    top->SetX(5);
    EXPECT_EQ(top->GetWorldPosition(), Vector2(5, 0));
    top->SetY(7);
    middle->SetUniformScale(2);
    // The leaf's box of 100 by 50 doubles to 200 by 100 and hangs above (5, 7), so it spans 5 to
    // 205 and 7 - 100 = -93 to 7.
    EXPECT_EQ(leaf->GetBounds(), RectangleF(5, -93, 205, 7));

    // The test still holds the middle node, which outlives its parent. It must drop the pointer to
    // it, and the leaf's bounds must lose the offset (5, 7).
    top.reset();
    EXPECT_EQ(middle->GetParent(), nullptr);
    EXPECT_EQ(leaf->GetBounds(), RectangleF(0, -100, 200, 0));
}

TEST(DisplayNode, ItsLocalMatrixIsDirtyFromAMoveTurnOrScaleUntilItIsRead) {
    const DisplayNode node;
    EXPECT_FALSE(node.IsLocalDirty());
    const std::function<void(DisplayNode&)> changes[] = {
        [](DisplayNode& n) { n.SetPosition(3, 4); },
        [](DisplayNode& n) { n.SetRotationDegrees(30); },
        [](DisplayNode& n) { n.SetUniformScale(2); },
    };
    for (const auto& change : changes) {
        // A fresh node for each change, so that no flag is carried over from the one before.
        DisplayNode changed;
        change(changed);
        EXPECT_TRUE(changed.IsLocalDirty());
        (void)changed.GetWorldMatrix();
        EXPECT_FALSE(changed.IsLocalDirty());
        EXPECT_FALSE(changed.IsWorldDirty());
    }
}

TEST(DisplayNode, IsOutsideByItsOwnRectangleUnlessChildrenCount) {
    const RectangleF area(100, 100, 200, 200);
    const auto group = std::make_shared<DisplayNode>();
    const auto child = group->Add<DisplayNode>();
    // The group has no size and lies at the origin, which is outside the area.
    EXPECT_TRUE(group->IsOutside(area));

    DisplayNode::ChildrenInBounds = true;
    EXPECT_TRUE(group->IsOutside(area));
    child->SetPosition(150, 150);
    EXPECT_FALSE(group->IsOutside(area));
    child->SetVisible(false);
    EXPECT_TRUE(group->IsOutside(area));
    DisplayNode::ChildrenInBounds = false;

    // Turning and scaling edges without limit could overflow into values that compare as outside.
    group->SetLocalRectangle(RectangleF::Infinite);
    group->SetRotationDegrees(45);
    group->SetUniformScale(8);
    EXPECT_FALSE(group->IsOutside(area));
}

TEST(DisplayNode, AHiddenBranchCatchesUpWithItsDepthWhenShown) {
    const auto top = std::make_shared<DisplayNode>();
    const auto layer = top->Add<DisplayNode>();
    const auto branch = layer->Add<DisplayNode>();
    const auto leaf = branch->Add<DisplayNode>();
    leaf->SetDepth(1);
    branch->SetVisible(false);
    branch->SetDepth(10);
    layer->SetDepth(100);
    // A hidden branch is not kept up to date: the leaf still reports 1, although 111 lies above
    // and in it. Showing the branch makes up for both changes.
    EXPECT_EQ(leaf->GetWorldDepth(), 1);
    branch->SetVisible(true);
    EXPECT_EQ(leaf->GetWorldDepth(), 111);
    branch->SetParent(top);
    EXPECT_EQ(leaf->GetWorldDepth(), 11);
    EXPECT_TRUE(top->ContainsDescendant(*leaf));
    EXPECT_FALSE(layer->ContainsDescendant(*leaf));
}

TEST(DisplayNode, ADetachedNodeLivesToTheEndOfTheFrame) {
    const auto top = std::make_shared<DisplayNode>();
    top->Add<DisplayNode>()->SetName("coin");
    DisplayNode* coin = top->FindChild("coin");
    const std::weak_ptr<DisplayNode> watched = coin->weak_from_this();
    // The parent held the only owning pointer, yet the node stays alive, so code still running on
    // it in this frame may finish. The children's list loses it at once.
    coin->SetParent(nullptr);
    EXPECT_TRUE(top->GetChildren().empty());
    EXPECT_FALSE(watched.expired());
    FrameDisposal::Flush();
    EXPECT_TRUE(watched.expired());
}

TEST(AnimatedSprite, FollowsTheGameClockFromItsFirstUpdate) {
    AnimatedSprite sprite(std::vector<TextureRegionPtr>(3), 4);
    const auto frameAt = [&sprite](double seconds) {
        sprite.Update({TimeSpan::FromSeconds(seconds), TimeSpan::FromMilliseconds(16)});
        return sprite.GetFrameIndex();
    };
    EXPECT_EQ(frameAt(10), 0);
    // The first update, at 10, is the start. At 10.6 the sprite is at 0.6 * 4 = 2.4, so frame 2;
    // at 10.8 it is at 3.2, which wraps past three frames to 0.
    EXPECT_EQ(frameAt(10.6), 2);
    EXPECT_EQ(frameAt(10.8), 0);
    // A clock that runs back to before the start must not give a negative index.
    EXPECT_EQ(frameAt(9.7), 0);
    sprite.Reset();
    // After the reset this update is the new start. Counted from 10 it would be frame 1.
    EXPECT_EQ(frameAt(10.3), 0);

    EXPECT_THROW(AnimatedSprite({}, 4), std::invalid_argument);
    EXPECT_THROW(AnimatedSprite({nullptr}, 0), std::invalid_argument);
}

TEST(FrameSprite, WrapsItsIndexBothWays) {
    FrameSprite sprite;
    sprite.SetFrameIndex(2);
    // With no frames there is nothing to wrap by, and the index stays 0.
    EXPECT_EQ(sprite.GetFrameIndex(), 0);
    for (int i = 0; i < 3; ++i) sprite.AddFrame(nullptr);
    sprite.SetFrameIndex(7);
    EXPECT_EQ(sprite.GetFrameIndex(), 1);
    // The remainder of -1 by 3 is -1 in C++, so a negative index needs more than the operator to
    // come out as 2.
    sprite.SetFrameIndex(-1);
    EXPECT_EQ(sprite.GetFrameIndex(), 2);
}

TEST(StretchSprite, ItsStretchReplacesItsScale) {
    const auto parent = std::make_shared<DisplayNode>();
    parent->SetScale(2, 5);
    const auto bar = parent->Add<StretchSprite>();
    bar->SetRotation(1);
    bar->SetStretch({3, 1});
    // The parent's horizontal scale is used for both directions: 3 * 2 and 1 * 2, with the 5 left
    // out.
    EXPECT_EQ(bar->GetWorldStretch(), Vector2(6, 2));
    // The rotation of 1 does not show in the local matrix, which holds the stretch alone.
    EXPECT_EQ(bar->GetLocalTransform().Transform({1, 1}), Vector2(3, 1));
    EXPECT_THROW(bar->Add<StretchSprite>()->GetWorldPosition(), std::logic_error);
}

}  // namespace
}  // namespace engine
