/*
 * Checks where a badge sits, how it fades in and out and how it grows with its text, in a scene
 * stepped by hand at 30 updates a second. The fixture registers the badge class with the scene,
 * which then makes badges from JSON; later changes reach a badge as messages sent through the
 * scene. MakeBadge already runs one update, which counts towards the fade.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/badge_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {
namespace {

constexpr Point2f kScreen{1024, 768};

class BadgeNodeTest : public testing::BubbleFixture {
protected:
    BadgeNodeTest() {
        scene.RegisterNodeClass(BadgeNode::kClassName, [this](const Json& data) {
            return std::make_shared<BadgeNode>(context, data);
        });
    }

    // The badge is looked up after the update, as the last node of the scene. The result is null
    // if the scene is empty or that node is no badge.
    std::shared_ptr<BadgeNode> MakeBadge(const Json& data) {
        scene.CreateNodeOfClass(BadgeNode::kClassName, true, data);
        scene.UpdateWithTimestep(1.0 / 30, 1);
        return scene.GetNodes().empty() ? nullptr
                                        : std::dynamic_pointer_cast<BadgeNode>(scene.GetNodes().back());
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) scene.UpdateWithTimestep(1.0 / 30, 1);
    }

    Scenegraph scene;
    BubbleEvents events;
    UpdateDelays delays;
    RandomSource random{7};
    // Built from the members above, so it must stay below them.
    BubbleContext context{scene, resources, events, delays, random, kScreen};
};

TEST_F(BadgeNodeTest, SitsWithItsOuterEdgesOnTheScreensEdges) {
    // Positions are centres. One character reaches 16 from centre to side and two reach 24, so x
    // is 1024 - 16 = 1008 or 1024 - 24 = 1000. Corner 7 names no corner and gets the place of
    // corner 0.
    const struct {
        unsigned corner;
        std::size_t length;
        Point2f position;
    } cases[] = {{0, 1, {1008, 15}},  {1, 1, {16, 15}},    {2, 1, {16, 752}},
                 {3, 1, {1008, 752}}, {3, 2, {1000, 752}}, {7, 2, {1000, 15}}};
    for (const auto& c : cases) {
        EXPECT_EQ(BadgeNode::DeterminePositionFromCorner(c.corner, c.length, kScreen), c.position)
            << "corner " << c.corner << ", " << c.length << " characters";
    }
}

TEST_F(BadgeNodeTest, FadesInWithoutMovingAndAnUpdateWidensItTowardsTheMiddle) {
    auto badge = MakeBadge({{"identifier", "update"}, {"corner", 3}, {"text", "1"}});
    ASSERT_TRUE(badge);
    const Point2f start = badge->GetPosition();
    Tick(12);  // thirteen updates, with the one that made it
    EXPECT_LT(badge->GetAlphaMultiplier(), 1 - BadgeNode::kArrived);
    Tick(1);
    EXPECT_NEAR(badge->GetAlphaMultiplier(), 1, BadgeNode::kArrived) << "fourteen updates to fade in";
    EXPECT_EQ(badge->GetPosition(), start);
    EXPECT_EQ(badge->GetScale(), (Point2f{16, 16}));

    scene.SendMessageToNodesOfType<BadgeNode>(Json{{"identifier", "update"}, {"text", "10"}});
    Tick(30);
    // The scale is half the size. It grows from 16 to 24, so the centre moves 8 to the left and
    // the right edge stays at 1024.
    EXPECT_NEAR(badge->GetPosition().x, start.x - 8, 0.01);
    EXPECT_NEAR(badge->GetScale().x, 24, 0.01);
    EXPECT_NEAR(badge->GetPosition().x + badge->GetScale().x, kScreen.x, 0.01) << "its right edge stays put";
    EXPECT_EQ(badge->GetTextString(), "10");
    EXPECT_LT(BadgeNode::FontSizeForText("10"), BadgeNode::kFontSize) << "two digits fit their box";
    EXPECT_EQ(BadgeNode::FontSizeForText("7"), BadgeNode::kFontSize);
}

TEST_F(BadgeNodeTest, AShutdownFadesItOutAndTakesItOutOfTheScene) {
    auto badge = MakeBadge({{"corner", 0}, {"text", "2"}});
    Tick(20);
    scene.SendMessageToNodesOfType<BadgeNode>(Json{{"identifier", "shutdown"}});
    // After two updates the fade is still running, so the badge must still be in the scene; it may
    // leave only afterwards.
    Tick(2);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1);
    EXPECT_LT(badge->GetAlphaMultiplier(), 1);
    Tick(30);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    // The test's own pointer keeps the badge alive after the scene has let it go.
    EXPECT_FALSE(badge->HitTestPoint(badge->GetPosition())) << "a badge never takes a touch";
}

}  // namespace
}  // namespace bubblegui
