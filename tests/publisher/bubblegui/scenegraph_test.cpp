/*
 * Checks how the scene graph gathers changes and settles them at the next frame. Requests to
 * create, add or remove nodes and messages to nodes are queued, and UpdateWithTimestep carries
 * them out and then updates the nodes that are in the scene. The fixture registers factories that
 * build probe nodes; a test queues some changes, calls Step and reads the counters and messages
 * that the probes kept. Two calls do not wait for the next frame: RemoveAllNodes empties the scene
 * in the frame it is called from, and Shutdown clears the scene and its queues on the spot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "publisher/bubblegui/scene/plain_scene_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {
namespace {

/// Records what the scene does to it. A circle of radius 10 at its position, in the scene's coordinates; the
/// view is 100 points high.
class ProbeNode : public PlainSceneNode {
public:
    static constexpr const char* kClassName = "ProbeNode";

    // Collision is switched on here because the scene's hit tests pass over nodes without it.
    explicit ProbeNode(std::string name = "", Point2f position = {}) : name(std::move(name)) {
        SetPosition(position);
        SetCollisionEnabled(true);
    }

    bool HitTestPoint(Point2f viewPoint) const override {
        // View points have y downwards and positions have it upwards, hence the flip: view point
        // (50, 80) is (50, 20) in the scene.
        return (Point2f{viewPoint.x, 100 - viewPoint.y} - GetPosition()).Length() <= 10;
    }
    bool HitTestPoint(Point2f centre, float radius) const override {
        // Two circles meet when their centres are no further apart than the sum of the radii: for
        // radii of 10 that is a distance of 20.
        return (centre - GetPosition()).Length() <= 10 + radius;
    }
    float GetRadius() const override { return 10; }

    void Shutdown() override { ++shutdowns; }
    void ProcessMessage(const Json& message) override { messages.push_back(message); }
    void UpdateWithTimestep(double timestep, double factor) override {
        ++updates;
        lastStep = timestep;
        lastFactor = factor;
        // Lets a test change the scene while the scene is walking over its nodes.
        if (onUpdate) onUpdate();
    }

    std::string name;
    int shutdowns = 0;
    int updates = 0;
    double lastStep = 0;
    double lastFactor = 0;
    std::vector<Json> messages;
    std::function<void()> onUpdate;
};

// Being a ProbeNode, it is included when nodes in the scene are counted or addressed as ProbeNode.
// Its own class name hides the base's, which keeps creation requests for the two apart.
class BadgeProbe : public ProbeNode {
public:
    static constexpr const char* kClassName = "BadgeProbe";
    using ProbeNode::ProbeNode;
};

// Gives the names from the lowest node to the topmost. The cast is unchecked and holds only
// because the scenes here contain nothing but probes.
std::vector<std::string> NamesOf(const Scenegraph& scene) {
    std::vector<std::string> names;
    for (const auto& node : scene.GetNodes()) names.push_back(static_cast<const ProbeNode&>(*node).name);
    return names;
}

class SceneGraph : public testing::Test {
protected:
    SceneGraph() {
        scene.RegisterNodeClass(ProbeNode::kClassName, [](const Json& data) {
            return std::make_shared<ProbeNode>(FindString(data, "name").value_or(""));
        });
        scene.RegisterNodeClass(BadgeProbe::kClassName, [](const Json& data) {
            return std::make_shared<BadgeProbe>(FindString(data, "name").value_or(""));
        });
        // A factory may return null; the request is then used up without a node.
        scene.RegisterNodeClass("Refused", [](const Json&) { return nullptr; });
    }
    void Step() { scene.UpdateWithTimestep(1.0 / 30, 1); }

    Scenegraph scene;
};

TEST_F(SceneGraph, CreatesRequestedNodesAtTheNextFrameOnTheirLayer) {
    // The flag chooses the end of the list: false puts the node beneath all others, true on top. A
    // later request beneath thus goes under an earlier one, which is why "second beneath" comes
    // first in the result.
    scene.CreateNodeOfClass(ProbeNode::kClassName, false, {{"name", "first beneath"}});
    scene.CreateNodeOfClass(ProbeNode::kClassName, true, {{"name", "on top"}});
    scene.CreateNodeOfClass(ProbeNode::kClassName, false, {{"name", "second beneath"}});
    scene.CreateNodeOfClass("Unknown", true, {});
    scene.CreateNodeOfClass("", true, {});
    scene.CreateNodeOfClass("Refused", true, {});
    scene.CreateNodeOfClass(BadgeProbe::kClassName, true, {{"name", "badge"}});
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    // Requests are counted without a look at whether they can be met: four of these seven lead to
    // a node.
    EXPECT_EQ(scene.NumberOfNodesToBeCreated(), 7);
    EXPECT_EQ(scene.NumberOfNodesToBeCreatedOfType<ProbeNode>(), 3)
        << "a subclass's requests are not counted";
    EXPECT_EQ(scene.NumberOfNodesToBeCreatedOfType<BadgeProbe>(), 1);

    Step();
    EXPECT_EQ(NamesOf(scene),
              (std::vector<std::string>{"second beneath", "first beneath", "on top", "badge"}));
    EXPECT_EQ(scene.NumberOfNodesToBeCreated(), 0);
    EXPECT_EQ(scene.NumberOfNodesInSceneOfType<ProbeNode>(), 4) << "subclasses count";
    EXPECT_EQ(scene.NumberOfNodesInSceneOfType<BadgeProbe>(), 1);
    for (const auto& node : scene.GetNodes()) {
        EXPECT_EQ(static_cast<ProbeNode&>(*node).updates, 1) << "updated in the frame they arrive";
        EXPECT_DOUBLE_EQ(static_cast<ProbeNode&>(*node).lastStep, 1.0 / 30);
    }
}

TEST_F(SceneGraph, DefersAddsAndRemovalsAndShutsDownWhatLeaves) {
    auto kept = std::make_shared<ProbeNode>("kept");
    auto brief = std::make_shared<ProbeNode>("brief");
    scene.AddNode(kept);
    scene.AddNode(brief);
    // A null node is ignored, so three calls leave two nodes waiting.
    scene.AddNode(nullptr);
    // The node is still waiting to be added, and the removal is accepted all the same. Both happen
    // in the next frame ahead of the updates, so the node is shut down without ever being updated.
    scene.RemoveNode(brief);
    EXPECT_EQ(scene.NumberOfNodesToBeAddedToScene(), 2);
    EXPECT_EQ(scene.NumberOfNodesToBeAddedToSceneOfType<BadgeProbe>(), 0);
    Step();
    EXPECT_EQ(NamesOf(scene), std::vector<std::string>{"kept"}) << "added first, then removed";
    EXPECT_EQ(brief->shutdowns, 1);
    EXPECT_EQ(brief->updates, 0);

    // The shared and the raw pointer name the same node, and each call queues an entry of its own.
    // The queue does not look for duplicates, so a node's Shutdown has to bear a second call.
    scene.RemoveNode(kept);
    scene.RemoveNode(kept.get());
    EXPECT_EQ(scene.NumberOfNodesToBeRemovedFromScene(), 2);
    EXPECT_EQ(scene.NumberOfNodesInScene(), 1) << "still there until the next frame";
    Step();
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    EXPECT_EQ(kept->shutdowns, 2) << "queued twice, shut down twice";
}

TEST_F(SceneGraph, NodesMayChangeTheSceneFromInsideTheirUpdate) {
    auto self = std::make_shared<ProbeNode>("self");
    auto other = std::make_shared<ProbeNode>("other");
    // The capture is by reference, so the node does not hold a share of itself that would keep it
    // alive.
    self->onUpdate = [&] {
        scene.RemoveNode(self.get());
        scene.CreateNodeOfClass(ProbeNode::kClassName, true, {{"name", "child"}});
        scene.RemoveAllNodes();
    };
    scene.AddNode(self);
    scene.AddNode(other);
    Step();
    EXPECT_EQ(other->updates, 1) << "the frame's walk goes on over the nodes it started with";
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    EXPECT_EQ(other->shutdowns, 1);
    self->onUpdate = nullptr;
    // The child was only a request when RemoveAllNodes ran, and requests survive that call, so
    // this frame creates it.
    Step();
    EXPECT_EQ(NamesOf(scene), std::vector<std::string>{"child"});
}

TEST_F(SceneGraph, DeliversMessagesOnceToTheNodesOfTheirType) {
    auto plain = std::make_shared<ProbeNode>("plain");
    auto badge = std::make_shared<BadgeProbe>("badge");
    scene.AddNode(plain);
    scene.AddNode(badge);
    // The badge is only queued at this point. The message is not held back for it: the count of
    // two further down shows that it never arrives.
    scene.SendMessageToNodesOfType<BadgeProbe>({{"identifier", "early"}});
    Step();
    EXPECT_TRUE(badge->messages.empty()) << "nodes not yet in the scene miss it";

    scene.SendMessageToNodesOfType<BadgeProbe>({{"identifier", "shutdown"}});
    // A message for ProbeNode reaches subclasses too, so the badge gets two messages and the plain
    // node one.
    scene.SendMessageToNodesOfType<ProbeNode>({{"identifier", "all"}});
    Step();
    // A second frame shows that delivered messages are not sent again.
    Step();
    ASSERT_EQ(badge->messages.size(), 2u);
    EXPECT_EQ(badge->messages[0]["identifier"], "shutdown");
    EXPECT_EQ(plain->messages.size(), 1u);
}

TEST_F(SceneGraph, HitTestsFindTheLowestNodeAndNeverTheAskerOrAGhost) {
    auto lower = std::make_shared<ProbeNode>("lower", Point2f{50, 50});
    auto upper = std::make_shared<ProbeNode>("upper", Point2f{55, 50});
    auto ghost = std::make_shared<ProbeNode>("ghost", Point2f{60, 50});
    ghost->SetCollisionEnabled(false);
    for (const auto& node : {lower, upper, ghost}) scene.AddNode(node);
    Step();

    // The point is 3 from "lower", 2 from "upper" and 7 from "ghost", all within the radius of 10.
    // Order decides between the first two, not distance.
    EXPECT_EQ(scene.PointCollision({53, 50}), lower) << "both are hit; the one drawn beneath answers";
    // Now "lower" is 14 away and misses, "upper" is 9 away and hits; "ghost" is nearest at 4 but
    // takes no part.
    EXPECT_EQ(scene.PointCollision({64, 50}), upper);
    // These two points flip to y = 20 and y = 80, both 30 away from the row of nodes at y = 50.
    EXPECT_EQ(scene.PointCollision({50, 80}), nullptr) << "view points have y downwards";
    EXPECT_EQ(scene.PointCollision({50, 20}), nullptr);

    EXPECT_EQ(scene.NodeCollision(*lower), upper);
    EXPECT_EQ(scene.NodeCollision(*upper), lower);
    upper->SetCollisionEnabled(false);
    // The ghost is 10 away, well within the 20 at which two such circles meet, so only its
    // disabled collision keeps it out.
    EXPECT_EQ(scene.NodeCollision(*lower), nullptr) << "neither a ghost nor itself";
}

TEST_F(SceneGraph, ShutdownClearsEverythingAtOnce) {
    auto present = std::make_shared<ProbeNode>("present");
    auto waiting = std::make_shared<ProbeNode>("waiting");
    scene.AddNode(present);
    Step();
    // From here no frame runs before Shutdown, so the queues for adding, creating and removing are
    // all filled when it is called.
    scene.AddNode(waiting);
    scene.CreateNodeOfClass(ProbeNode::kClassName, true, {});
    scene.RemoveNode(present);
    scene.Shutdown();
    EXPECT_EQ(scene.NumberOfNodesInScene(), 0);
    EXPECT_EQ(scene.NumberOfNodesToBeCreated(), 0);
    EXPECT_EQ(scene.NumberOfNodesToBeAddedToScene(), 0);
    EXPECT_EQ(scene.NumberOfNodesToBeRemovedFromScene(), 0);
    EXPECT_EQ(present->shutdowns, 2) << "once as a scene node, once as a node queued to leave";
    EXPECT_EQ(waiting->shutdowns, 1);
}

}  // namespace
}  // namespace bubblegui
