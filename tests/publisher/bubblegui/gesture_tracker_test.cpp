/*
 * Feeds touches to a GestureTracker and compares the calls a recording node receives, in order.
 * Press names the node and the starting point, Move reports where the finger is, Step stands for
 * one update, and Release or Cancel finishes the touch. Motion reaches the node at a Step, so
 * several moves between two steps arrive as one. Touch calls and gesture calls share one log,
 * which is how the tests can check their order against each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "publisher/bubblegui/input/gesture_tracker.hpp"

namespace bubblegui {
namespace {

/// A node that records what the tracker tells it, and lets the gestures that `allowed` names begin.
class RecordingNode final : public SceneNode {
public:
    std::vector<std::string> log;
    bool allowLongPress = false;
    // Sum of the translations of every pan call, which equals the finger's whole way because
    // GestureRecognised clears each one after adding it.
    Point2f panTotal;

    void TouchesBegan(const ViewTouch&) override { log.push_back("began"); }
    void TouchesMoved(const ViewTouch&) override { log.push_back("moved"); }
    void TouchesEnded(const ViewTouch& touch) override {
        log.push_back("ended");
        lastStep = touch.location - touch.previousLocation;
    }
    void TouchesCancelled(const ViewTouch&) override { log.push_back("cancelled"); }
    void GestureRecognised(Gesture& gesture) override {
        // Both tables are indexed by the enum's value, so their order must follow GestureKind and
        // GestureState; a value added in the middle of either would shift the names in the log.
        static const char* kinds[] = {"tap", "pan", "press", "swipe"};
        static const char* states[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
        log.push_back(std::string(kinds[static_cast<int>(gesture.kind)]) + "." +
                      states[static_cast<int>(gesture.state)]);
        if (gesture.kind == GestureKind::Pan) {
            panTotal += gesture.translation;
            // The gesture is passed by reference, so zeroing the translation here makes the next
            // call bring only the motion since this one. Without it the total would count earlier
            // motion again.
            gesture.translation = {};
        }
    }
    // Refuses nothing but the long press, so taps and pans can begin in every test.
    bool GestureRecognizerShouldBegin(const Gesture& gesture) override {
        return gesture.kind != GestureKind::LongPress || allowLongPress;
    }

    // Motion carried by the final touch alone; TouchesEnded sets it.
    Point2f lastStep;

    // From here on come stubs that only satisfy the interface. Hit testing can say no throughout
    // because the tests hand the node straight to Press.
    bool HitTestPoint(Point2f) const override { return false; }
    bool HitTestPoint(Point2f, float) const override { return false; }
    void SetPosition(Point2f) override {}
    Point2f GetPosition() const override { return {}; }
    void SetDirection(Point2f) override {}
    Point2f GetDirection() const override { return {}; }
    void SetScale(Point2f) override {}
    Point2f GetScale() const override { return {}; }
    void SetRotation(Point2f) override {}
    Point2f GetRotation() const override { return {}; }
    void SetSpeed(float) override {}
    float GetSpeed() const override { return 0; }
    Point2f GetVelocity() const override { return {}; }
    float GetRadius() const override { return 0; }
    void SetCollisionEnabled(bool) override {}
    bool IsCollisionEnabled() const override { return false; }
    void SetAllowCollisionChanges(bool) override {}
    bool GetAllowCollisionChanges() const override { return false; }
    void SetAlphaMultiplier(float) override {}
    float GetAlphaMultiplier() const override { return 1; }
};

using Log = std::vector<std::string>;

// The motion of (6, 7) is 9.2 points long, just within the limit. In the long case the node
// refuses the long press, which leaves the tap free to be recognised.
TEST(GestureTracker, AReleaseWithinTenPointsIsATapHoweverLongItWasHeld) {
    const struct {
        const char* name;
        Point2f moveTo;
        int heldUpdates;
    } cases[] = {
        {"still", {100, 100}, 1}, {"a little motion", {106, 107}, 2}, {"held two seconds", {100, 100}, 120}};
    for (const auto& c : cases) {
        auto node = std::make_shared<RecordingNode>();
        GestureTracker tracker;
        tracker.Press(node, {100, 100});
        tracker.Move(c.moveTo);
        for (int i = 0; i < c.heldUpdates; ++i) tracker.Step();
        tracker.Release(c.moveTo);
        EXPECT_EQ(node->log.front(), "began") << c.name;
        // The tap comes second to last, before the touch itself is closed.
        EXPECT_EQ(node->log[node->log.size() - 2], "tap.ended") << c.name;
        EXPECT_EQ(node->log.back(), "cancelled") << c.name << ": a tap ends its touch as cancelled";
        EXPECT_FALSE(tracker.IsTracking());
    }
}

// At 105 the finger has gone 5 points and only the touch is told. At 115 it has gone 15, so the
// pan begins; the touch hears of each move before the pan does.
TEST(GestureTracker, APanBeginsPastTenPointsAndEndsBeforeTheTouch) {
    auto node = std::make_shared<RecordingNode>();
    GestureTracker tracker;
    tracker.Press(node, {100, 100});
    tracker.Move({105, 100});
    tracker.Step();
    tracker.Move({112, 100});  // merged with the next move into one step
    tracker.Move({115, 100});
    tracker.Step();
    tracker.Move({125, 100});
    tracker.Step();
    // Released at a new place with no step in between: the last 6 points come with pan.ended, and
    // no separate "moved" is logged. The pan receives 15 + 10 + 6 = 31.
    tracker.Release({131, 100});
    EXPECT_EQ(node->log,
              (Log{"began", "moved", "moved", "pan.began", "moved", "pan.changed", "pan.ended", "ended"}));
    EXPECT_FLOAT_EQ(node->panTotal.x, 31) << "the pan brings the whole way, step by step";
    EXPECT_FLOAT_EQ(node->lastStep.x, 6) << "the last step is the finger's since the last update";
}

TEST(GestureTracker, ALongPressBeginsOnlyWhenAllowedAndRulesOutTheTap) {
    auto node = std::make_shared<RecordingNode>();
    node->allowLongPress = true;
    GestureTracker tracker;
    tracker.Press(node, {50, 50});
    // The finger rests throughout, so these steps log no "moved", and the press begins exactly
    // once. After it the release gives neither a tap nor a cancelled touch.
    for (int i = 0; i < GestureTracker::kLongPressUpdates; ++i) tracker.Step();
    tracker.Release({50, 50});
    EXPECT_EQ(node->log, (Log{"began", "press.began", "press.ended", "ended"}));

    auto moved = std::make_shared<RecordingNode>();
    moved->allowLongPress = true;
    // The same tracker serves a second touch, so the release above must have left nothing behind.
    tracker.Press(moved, {50, 50});
    // 40 points from the start. The node would allow the press, so only the distance can prevent
    // it.
    tracker.Move({50, 90});  // beyond the 30 points a long press allows
    for (int i = 0; i < GestureTracker::kLongPressUpdates; ++i) tracker.Step();
    tracker.Release({50, 90});
    EXPECT_EQ(std::count(moved->log.begin(), moved->log.end(), "press.began"), 0);
}

// Cancelling follows the order of a release, the gesture first and then the touch, and the tracker
// lets go of its node.
TEST(GestureTracker, ACancelledFingerEndsItsGesturesAndAPressWithoutANodeGoesNowhere) {
    auto node = std::make_shared<RecordingNode>();
    GestureTracker tracker;
    tracker.Press(node, {0, 0});
    tracker.Move({30, 0});
    tracker.Step();
    tracker.Cancel();
    EXPECT_EQ(node->log, (Log{"began", "moved", "pan.began", "pan.cancelled", "cancelled"}));
    EXPECT_EQ(tracker.GetNode(), nullptr);

    // Every later call of the touch has to cope with there being no node.
    tracker.Press(nullptr, {0, 0});
    tracker.Move({40, 0});
    tracker.Step();
    tracker.Release({40, 0});
    EXPECT_FALSE(tracker.IsTracking());
}

}  // namespace
}  // namespace bubblegui
