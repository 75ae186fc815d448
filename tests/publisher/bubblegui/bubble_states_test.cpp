/*
 * Plays bubble lifetimes through the GUI and checks state names, positions, badges and reported
 * events: arriving and parking in a corner, release by tap or fling, floating, popping, dismissal
 * and leaving the screen. Tests add offers, show the GUI and step until a named state comes, with
 * a limit so that a stuck bubble fails instead of hanging. The GUI updates once for two game
 * updates, a thirtieth of a second each time, so a limit of 4 allows two GUI updates. Positions
 * are scene points with y upwards and go through ViewPoint before a touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bubble_scene_fixture.hpp"
#include "publisher/bubblegui/behaviours/bubble_node_behaviour_icon_pulse.hpp"
#include "publisher/bubblegui/gl/opengl_view.hpp"
#include "publisher/bubblegui/states/bubble_node_state_corner.hpp"
#include "publisher/bubblegui/states/bubble_node_state_floating.hpp"
#include "publisher/bubblegui/states/bubble_node_state_release.hpp"
#include "publisher/bubblegui/states/bubble_node_state_transition_to_corner.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"

namespace bubblegui {
namespace {

using testing::BubbleSceneFixture;

class BubbleStatesTest : public BubbleSceneFixture {
protected:
    /// Releases offers "a" and "b" at once and waits until both float; nulls if they never do.
    std::pair<std::shared_ptr<BubbleNode>, std::shared_ptr<BubbleNode>> TwoFloatingBubbles() {
        AddOffer("a");
        AddOffer("b");
        auto config = std::make_shared<offers::OfferConfig>();
        // Both offers are released without a tap, so neither bubble has to be fetched from the
        // corner.
        config->numberOfOffersAutoReleased = 2;
        Show(config);
        // ASSERT macros need a void function, so failure comes back as two nulls, which the caller
        // asserts on.
        if (!StepUntil([&] { return Bubble("a") && Bubble("b"); })) return {};
        auto a = Bubble("a");
        auto b = Bubble("b");
        if (!StepUntil([&] { return StateOf(a) == "floating" && StateOf(b) == "floating"; })) return {};
        return {a, b};
    }
};

TEST_F(BubbleStatesTest, ACornerBubbleArrivesParksWithItsBadgeAndATapReleasesIt) {
    AddOffer("a");
    AddOffer("b");
    AddOffer("c");
    Show();
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "transtocorner"; }));
    EXPECT_GT(a->GetPosition().x, kScreen.x) << "it starts off screen, beyond its corner";
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "corner"; }));
    // Parked in corner 3, the top right, the bubble's centre lies one icon scale in from both
    // edges.
    const float inset = a->GetIconScale().x;
    EXPECT_FLOAT_EQ(a->GetPosition().x, kScreen.x - inset);
    EXPECT_FLOAT_EQ(a->GetPosition().y, kScreen.y - inset);
    ASSERT_EQ(Badges().size(), 1u);
    EXPECT_EQ(Badges()[0]->GetTextString(), "3") << "three may show, one does, all three are new";
    EXPECT_TRUE(gui->IsCornerBubbleVisible());
    EXPECT_EQ(raisedLayer, 0) << "a parked bubble is not released";

    EXPECT_TRUE(Tap(ViewPoint(a->GetPosition())));
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "floating"; }));
    EXPECT_EQ(raisedLayer, 1);
    EXPECT_EQ(handler.released, std::vector<std::string>{"a"});
    // Holding the old badge keeps its address in use, so a new badge cannot compare equal to it.
    const auto first = Badges().front();
    ASSERT_TRUE(StepUntil([&] { return Badges().empty() || Badges().front() != first; })) << "the badge goes";
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("b")) == "corner"; }))
        << "the next offer takes the corner";
    ASSERT_EQ(Badges().size(), 1u);
    EXPECT_EQ(Badges()[0]->GetTextString(), "2");
    // Parking does not take an offer off the list: b in the corner and c behind it both still
    // count, as on the badge.
    EXPECT_EQ(gui->GetOffersReleaseList().size(), 2u);
}

TEST_F(BubbleStatesTest, TheCornerRunsEachOfItsBehavioursBeforeEveryUpdate) {
    // Counts its calls and leaves the bubble alone, so it cannot disturb the state it is added to.
    struct Counting final : Behaviour {
        void Update(double /*timestep*/, double /*factor*/, BubbleNode* /*object*/) override { ++updates; }
        int updates = 0;
    };
    AddOffer("a");
    Show();
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    // The state can be found before the bubble enters it, which lets the test add a behaviour
    // ahead of the arrival.
    auto* corner = dynamic_cast<BubbleNodeStateCorner*>(a->GetStateMachine().FindState("corner"));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->GetBehaviours().size(), 1u);
    EXPECT_NE(dynamic_cast<BubbleNodeBehaviourIconPulse*>(corner->GetBehaviours()[0].get()), nullptr)
        << "a new corner pulses its icon";

    const auto counting = std::make_shared<Counting>();
    // SetBehaviours takes a whole list, so the counter is added to a copy that still holds the
    // icon pulse.
    std::vector<std::shared_ptr<Behaviour>> behaviours = corner->GetBehaviours();
    behaviours.push_back(counting);
    corner->SetBehaviours(std::move(behaviours));
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "corner"; }));
    EXPECT_EQ(counting->updates, 0) << "only while the bubble waits in the corner";
    Step(10);
    EXPECT_EQ(counting->updates, 5) << "ten game updates are five of the GUI's";
}

TEST_F(BubbleStatesTest, TheArrivalStatesKeepWhatTheyAreToldAndACornerSentOnGoesThere) {
    AddOffer("a");
    Show();
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    QzvStateMachine& machine = a->GetStateMachine();
    auto* glide = dynamic_cast<BubbleNodeStateTransitionToCorner*>(machine.FindState("transtocorner"));
    auto* corner = dynamic_cast<BubbleNodeStateCorner*>(machine.FindState("corner"));
    auto* release =
        dynamic_cast<BubbleNodeStateReleaseWithVelocity*>(machine.FindState("releasewithvelocity"));
    // A missing state and one of another type both give null from dynamic_cast, so one check
    // covers both. The pointers belong to the machine of a, which the test keeps alive.
    ASSERT_TRUE(glide && corner && release);
    EXPECT_EQ(release->GetReleaseType(), ReleaseType::CornerTap);
    release->SetReleaseType(ReleaseType::Auto);
    EXPECT_EQ(release->GetReleaseType(), ReleaseType::Auto);
    // Put back so that the release later in this test starts from the type it had.
    release->SetReleaseType(ReleaseType::CornerTap);

    const Json& highlight = corner->GetEmitterData();
    ASSERT_TRUE(highlight.contains("objectProperties")) << highlight;
    EXPECT_EQ(highlight["objectProperties"]["identifier"], "cornerHighlight");
    EXPECT_EQ(highlight["objectProperties"]["audio"]["name"], "bubble_highlight");
    EXPECT_TRUE(corner->GetInvertedYAxis());
    corner->SetMoved(true);
    EXPECT_TRUE(corner->GetMoved());
    // Cleared again before the bubble sets off, so the arrival below runs as usual.
    corner->SetMoved(false);

    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "transtocorner"; }));
    EXPECT_EQ(glide->GetNextState(), "");
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "corner"; }));
    EXPECT_NE(corner->GetEmitter(), nullptr) << "the highlight shines while the bubble waits";
    corner->SetOriginalScale({1, 1});
    EXPECT_EQ(corner->GetOriginalScale().x, 1);
    // Given while the bubble is parked, the next state takes effect without a touch; two GUI
    // updates are enough for the corner to hand over.
    corner->SetNextState("releasewithvelocity");
    EXPECT_EQ(corner->GetNextState(), "releasewithvelocity");
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) != "corner"; }, 4));
    EXPECT_EQ(StateOf(a), "releasewithvelocity");
    EXPECT_EQ(corner->GetEmitter(), nullptr) << "leaving stops the highlight";
}

TEST_F(BubbleStatesTest, ADraggedCornerBubbleFollowsTheFingerAndIsFlung) {
    AddOffer("a");
    Show();
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "corner"; }));
    // Copied before the drag, because the bubble's own position changes with the finger.
    const Point2f start = a->GetPosition();
    // Eight points an update towards the lower left, twelve updates long.
    Drag(ViewPoint(start), ViewPoint(start + Point2f{-96, -96}), 12);
    // Twelve moves of 8 points make 96 on each axis and the fling adds about 4, so the bubble ends
    // 100 points from where it was parked, give or take 1.
    EXPECT_NEAR(a->GetPosition().x, start.x - 96 - 4, 1.0) << "it follows the finger, then the fling's step";
    EXPECT_NEAR(a->GetPosition().y, start.y - 96 - 4, 1.0);
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "floating"; }));
    // With y upwards, lower left means that both parts of the direction are negative.
    EXPECT_LT(a->GetDirection().x, 0);
    EXPECT_LT(a->GetDirection().y, 0);
    EXPECT_GT(a->GetSpeed(), 100) << "let go at speed, it leaves fast";

    // Floating, it slows to its target speed and wobbles around its size.
    Step(120);
    // 120 game updates are 60 of the GUI's, or two seconds, by which time the fling's extra speed
    // has worn off.
    EXPECT_NEAR(a->GetSpeed(), a->GetTargetSpeed(), 1.0);
    // The wobble may take the scale at most one point under the radius.
    EXPECT_GE(a->GetScale().x, a->GetRadius() - 1.0f);
}

TEST_F(BubbleStatesTest, ATapPopsAFloatingBubbleAndItsOfferOpensHalfASecondLater) {
    AddOffer("a");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 1;
    Show(config);
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "floating"; }));
    Step(30);  // past the time in which edges and other bubbles are ignored
    EXPECT_TRUE(Tap(ViewPoint(a->GetPosition())));
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "pop"; }, 4));
    EXPECT_EQ(a->GetBubbleSprite(), nullptr) << "only the splash shows";
    EXPECT_EQ(a->GetIconSprite(), nullptr);
    // Nothing may open on entering the pop; the wait below shows that the opening comes later.
    EXPECT_TRUE(handler.opened.empty());
    // Half a second is 15 GUI updates or 30 game updates, so 40 leaves a little room.
    ASSERT_TRUE(StepUntil([&] { return !handler.opened.empty(); }, 40));
    EXPECT_EQ(handler.opened, std::vector<std::string>{"http://store.localhost/a"});
    ASSERT_TRUE(StepUntil([&] { return Bubbles().empty(); }, 4));
    EXPECT_EQ(raisedLayer, 0) << "on with the release, off with the pop";
}

// The parameter is the greyBackground setting; the same touch is tried with and without the layer.
class BubbleDismissalTest : public BubbleSceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BubbleDismissalTest, ATouchBesideTheBubblesDismissesThemOnlyWhileTheGreyLayerIsUp) {
    const bool grey = GetParam();
    AddOffer("a");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 1;
    config->greyBackground = grey;
    Show(config);
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "floating"; }));
    // Forty points clear of the bubble's right edge. Only y is flipped between scene and view, so
    // the sideways offset can be added after the conversion.
    const Point2f beside = ViewPoint(a->GetPosition()) + Point2f{a->GetRadius() + 40, 0};
    // Tap reports whether the press was taken, which is what lets a touch through to the game or
    // keeps it from it.
    EXPECT_EQ(Tap(beside), grey) << "taken only while the layer is up";
    if (grey) {
        ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "fadeoff"; }, 4));
        // A fade from full opacity takes a quarter of a second, 8 GUI updates or 16 game updates,
        // well inside 30.
        ASSERT_TRUE(StepUntil([&] { return Bubbles().empty(); }, 30));
        EXPECT_EQ(raisedLayer, 0);
    } else {
        // There is no event to wait for here, so the bubble gets the same four updates in which
        // the other case must start to fade.
        Step(4);
        EXPECT_EQ(StateOf(a), "floating");
    }
}

INSTANTIATE_TEST_SUITE_P(GreyLayer, BubbleDismissalTest, ::testing::Bool());

TEST_F(BubbleStatesTest, TheGreyLayerMayComeOnlyWithTheFirstCornerRelease) {
    AddOffer("a");
    AddOffer("b");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 1;
    config->greyBackground = false;
    config->enableGreyBackgroundAfterAutoRelease = true;
    Show(config);
    // StateOf gives "gone" for a bubble not yet made, so this waits for the bubble and its state
    // at once.
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("a")) == "floating"; }));
    auto a = Bubble("a");
    // Worked out anew at each call, because the bubble keeps floating between the two taps.
    const auto beside = [&] { return ViewPoint(a->GetPosition()) + Point2f{a->GetRadius() + 40, 0}; };
    EXPECT_FALSE(Tap(beside())) << "after an auto release a touch beside stays the game's";
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("b")) == "corner"; }));
    EXPECT_TRUE(Tap(ViewPoint(Bubble("b")->GetPosition())));
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("b")) == "floating"; }));
    EXPECT_TRUE(gui->GetOfferGUIViewControllerImpl().IsBackgroundLayerEnabled());
    EXPECT_TRUE(Tap(beside())) << "from the corner release on, a touch beside dismisses";
    // One touch dismisses both bubbles, the auto released a as well as b from the corner.
    ASSERT_TRUE(StepUntil([&] { return Bubbles().empty(); }, 30));
}

TEST_F(BubbleStatesTest, ACornerAboveThreeIsTheBottomRight) {
    AddOffer("a");
    Show();
    // Replaces the corner 3 that Show chose, and must come before the first step, while no bubble
    // has been placed.
    gui->SetCornerToDisplayFrom(7);
    EXPECT_EQ(gui->GetCornerToDisplayFrom(), 0);
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("a")) == "corner"; }));
    const auto a = Bubble("a");
    EXPECT_GT(a->GetPosition().x, kScreen.x / 2);
    // Scene y runs upwards, so the lower half of the screen has the smaller values.
    EXPECT_LT(a->GetPosition().y, kScreen.y / 2);
}

TEST_F(BubbleStatesTest, ABubbleFlungAwayFromTheScreenFloatsAndComesBack) {
    AddOffer("a");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 1;
    Show(config);
    ASSERT_TRUE(StepUntil([&] { return Bubble("a") != nullptr; }));
    auto a = Bubble("a");
    // The direction has to be changed during the release itself, before floating takes over the
    // movement.
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "releasewithvelocity"; }));
    a->SetDirection({1, 1});  // away from the top-right corner it came from
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) == "floating"; }, 4)) << "it must not fly for ever";
    // Only the right and top edges are checked, the two it was sent towards; 3000 game updates
    // give it 50 seconds.
    ASSERT_TRUE(
        StepUntil([&] { return a->GetPosition().x < kScreen.x && a->GetPosition().y < kScreen.y; }, 3000))
        << "the edges turn it back";
}

TEST_F(BubbleStatesTest, ATapWaitsWhileAnotherBubblePops) {
    const auto [a, b] = TwoFloatingBubbles();
    ASSERT_TRUE(a && b);
    // Raised by hand in the name of b, which itself goes on floating, so only the event can hold a
    // back.
    gui->GetEvents().OfferActivationTransactionBegin.Raise(*b);
    Gesture tap{GestureKind::Tap, GestureState::Ended};
    // Given to the node directly, so neither the finger's position nor the view's hit test plays a
    // part.
    a->GestureRecognised(tap);
    // Two game updates guarantee one GUI update, in which a pop would have begun.
    Step(2);
    EXPECT_EQ(StateOf(a), "floating") << "another bubble is popping: this one only wobbles";
    gui->GetEvents().OfferActivationTransactionEnd.Raise();
    // The same gesture as before: the end of the transaction is the only difference.
    a->GestureRecognised(tap);
    Step(2);
    EXPECT_EQ(StateOf(a), "pop");
}

TEST_F(BubbleStatesTest, ASwipedBubbleLeavesWhollyPastTheRightEdgeAndAFadingOneClosesAtNoOpacity) {
    const auto [a, b] = TwoFloatingBubbles();
    ASSERT_TRUE(a && b);
    Step(30);

    // Starting 10 points from the edge, it has 10 plus its radius to go at 20 points an update;
    // the limit of 40 allows 400 points.
    a->SetPosition({kScreen.x - 10, kScreen.y / 2});
    a->GetStateMachine().SetState("swipeoffright");
    EXPECT_FLOAT_EQ(a->GetSpeed(), 600);
    EXPECT_EQ(a->GetDirection(), (Point2f{1, 0}));
    ASSERT_TRUE(StepUntil([&] { return StateOf(a) != "swipeoffright"; }, 40));
    const float radius = a->GetRadius();
    // With a radius of 60 the limit is 1340: from 1270 it goes to 1290, 1310 and 1330, and the
    // step to 1350 is left out. The resting place is thus within 20 points of the limit.
    EXPECT_LE(a->GetPosition().x, kScreen.x + radius) << "the step that takes it past is not made";
    EXPECT_GT(a->GetPosition().x, kScreen.x + radius - 20) << "one step of 600 points a second short";
    EXPECT_FLOAT_EQ(a->GetPosition().y, kScreen.y / 2);

    // A bubble already nearly clear closes on its first update: 0.1 - (1/30) / 0.25 is below 0.
    b->SetAlphaMultiplier(0.1f);
    b->GetStateMachine().SetState("fadeoff");
    ASSERT_TRUE(StepUntil([&] { return StateOf(b) != "fadeoff"; }, 2));
    // The sum comes to about -0.033, so an exact 0 shows that the opacity is held at its lower
    // bound.
    EXPECT_FLOAT_EQ(b->GetAlphaMultiplier(), 0);
    ASSERT_TRUE(StepUntil([&] { return Bubbles().empty(); }, 4)) << "closed bubbles leave the scene";
    EXPECT_TRUE(handler.opened.empty()) << "closing opens nothing";
}

}  // namespace
}  // namespace bubblegui
