/*
 * Steps single bubbles by hand through situations that could leave them broken: a pulse cut short,
 * speeds and distances of zero, pictures that arrive late and a flip between pictures. Make builds
 * a bubble with an offer and blank pictures of its own and puts it into the scene; Tick runs the
 * updates. The tests force states through the state machine or feed in touches and gestures, then
 * read the bubble back. Waits are loops with an upper bound, so a bubble that never gets there
 * fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/nodes/bubble_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/bubblegui/sprite/sprite_array.hpp"
#include "publisher/bubblegui/states/bubble_node_state_floating.hpp"
#include "publisher/offers/feed/offer_data.hpp"

namespace bubblegui {
namespace {

constexpr Point2f kScreen{1024, 768};

// False for NaN as well as for infinity, the two results that a floating-point division by zero
// can leave.
bool IsFinite(Point2f point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// Bubbles made by hand in a scene of their own, stepped one GUI tick at a time.
class BubbleFaultsTest : public testing::BubbleFixture {
protected:
    // The node is built directly instead of by class name. data is taken by value because the
    // corner is added to it; a corner given by the caller is overwritten.
    std::shared_ptr<BubbleNode> Make(Json data, int pictures = 1, const char* transition = "none") {
        auto offer = std::make_shared<offers::OfferData>();
        // Offers are numbered from offer1, so two bubbles of one test do not share an identifier.
        offer->identifier = "offer" + std::to_string(++made_);
        offer->transitionType = transition;
        for (int i = 0; i < pictures; ++i) {
            auto bundle = std::make_shared<offers::OfferImageBundleData>();
            bundle->image = std::make_shared<const Image>(8, 8, Color::White);
            offer->imageBundles.push_back(bundle);
        }
        data["corner"] = 3;
        auto bubble = std::make_shared<BubbleNode>(context, data, offer);
        scene.AddNode(bubble);
        return bubble;
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) scene.UpdateWithTimestep(1.0 / 30, 1);
    }
    // The cast is not checked: it holds only as long as the state named floating is a
    // BubbleNodeStateFloating.
    BubbleNodeStateFloating& Floating(BubbleNode& bubble) {
        return static_cast<BubbleNodeStateFloating&>(*bubble.GetStateMachine().FindState("floating"));
    }

    Scenegraph scene;
    BubbleEvents events;
    UpdateDelays delays;
    RandomSource random{3};
    BubbleContext context{scene, resources, events, delays, random, kScreen};

private:
    int made_ = 0;
};

TEST_F(BubbleFaultsTest, LeavingTheCornerInMidPulseGivesTheIconBackItsSizeAndFreesItsScale) {
    auto bubble = Make({{"tapToRelease", true}, {"cornerPulseIconTimer", 0.1}, {"cornerPulseIconCount", 3}});
    Tick();
    // Allows 600 ticks, or 20 seconds, to reach the corner.
    for (int i = 0; i < 600 && bubble->GetStateMachine().GetCurrentState() != "corner"; ++i) Tick();
    ASSERT_EQ(bubble->GetStateMachine().GetCurrentState(), "corner");
    // Stops at the first tick on which the pulse has changed the scale, so that the tap below
    // falls into the middle of it.
    for (int i = 0; i < 60 && bubble->GetIconScale() == bubble->GetOriginalIconScale(); ++i) Tick();
    ASSERT_GT(bubble->GetIconScale().x, bubble->GetOriginalIconScale().x) << "the icon swells";
    ASSERT_TRUE(bubble->IsIconScaleLocked());
    Gesture tap{GestureKind::Tap, GestureState::Ended};
    bubble->GestureRecognised(tap);
    Tick();
    EXPECT_EQ(bubble->GetStateMachine().GetCurrentState(), "releasewithvelocity");
    EXPECT_EQ(bubble->GetIconScale(), bubble->GetOriginalIconScale());
    EXPECT_FALSE(bubble->IsIconScaleLocked());
}

TEST_F(BubbleFaultsTest, NothingDividesByZero) {
    // A bubble without a target speed, and one let go at rest.
    auto still = Make({{"speed", 0.0}, {"rotationRateZ", 4.0}});
    auto other = Make({});
    for (const auto& bubble : {still, other}) bubble->GetStateMachine().SetState("floating");
    Tick(40);
    EXPECT_TRUE(IsFinite(still->GetPosition()));
    EXPECT_TRUE(std::isfinite(still->GetRotation().x));
    EXPECT_TRUE(IsFinite(still->GetDirection()));

    // Both points of the touch are the same and it ends where it began, so the drag covers no
    // distance.
    const ViewTouch atRest{{500, 400}, {500, 400}};
    other->TouchesBegan(atRest);
    Gesture pan{GestureKind::Pan, GestureState::Began};
    other->GestureRecognised(pan);  // a drag of nothing
    other->TouchesEnded(atRest);
    EXPECT_EQ(other->GetSpeed(), 0);
    Tick();
    // With the speed taken as a tenth, the quotient is 1 / 0.1 = 10; the 0.01 is left for
    // rounding.
    EXPECT_LE(Floating(*other).GetRecalculateAngleChangeDuration(), 1.0f / 0.1f + 0.01f)
        << "a bubble at rest turns as one at a tenth of its speed";

    // Two bubbles on the very same spot.
    still->SetPosition({300, 300});
    // The line between the two centres now has no length and so no direction of its own, yet the
    // results must be finite.
    other->SetPosition({300, 300});
    other->SetAllowCollisionChanges(true);
    const Point2f direction = Floating(*still).OnNodeCollision(*other);
    EXPECT_TRUE(IsFinite(direction));
    EXPECT_TRUE(IsFinite(other->GetDirection()));
    EXPECT_GT(direction.x, still->GetDirection().x - 1e-6f) << "they part along x";
}

TEST_F(BubbleFaultsTest, ANewPictureOfItsOfferJoinsTheIconAtTheNextTickButNotAfterAPop) {
    auto bubble = Make({});
    ASSERT_TRUE(dynamic_cast<Sprite*>(bubble->GetIconSprite()));
    const auto picture = std::make_shared<const Image>(8, 8, Color::Red);
    const std::string id = bubble->GetOffer()->GetIdentifier();
    bubble->GetOffer()->ImagesUpdated.Raise({"another offer", picture, 3});
    bubble->GetOffer()->ImagesUpdated.Raise({id, picture, std::nullopt});
    bubble->GetOffer()->ImagesUpdated.Raise({id, nullptr, 3});
    EXPECT_EQ(bubble->GetImageCount(), 1u) << "only its own offer, with a limit and a picture";
    bubble->GetOffer()->ImagesUpdated.Raise({id, picture, 3});
    Tick();
    // One picture comes from Make and one from the raise with a limit of 3. The three refused ones
    // would show here too if they had only been waiting for a tick.
    EXPECT_EQ(bubble->GetImageCount(), 2u);
    EXPECT_TRUE(dynamic_cast<SpriteArray*>(bubble->GetIconSprite())) << "two pictures make a sprite array";
    bubble->GetOffer()->ImagesUpdated.Raise({id, picture, 2});
    EXPECT_EQ(bubble->GetImageCount(), 2u) << "not beyond the limit";

    bubble->GetStateMachine().SetState("pop");
    // A limit of 3 leaves room beside two pictures, so only the pop can keep this one out.
    bubble->GetOffer()->ImagesUpdated.Raise({id, picture, 3});
    Tick();
    EXPECT_EQ(bubble->GetIconSprite(), nullptr) << "a popped bubble shows only its splash";
}

TEST_F(BubbleFaultsTest, AFlipShowsEachPictureForTwoSecondsThenTurnsToTheNextHalfWay) {
    auto bubble = Make({}, 3, "flip");
    bubble->GetStateMachine().SetState("floating");
    int updates = 0;
    // The update on which the flip begins is counted too: 60 updates of 1/30 s make the 2.0
    // seconds.
    while (!bubble->IsInTransition() && updates < 200) {
        Tick();
        ++updates;
    }
    EXPECT_EQ(updates, 60) << "2.0 s at 30 ticks a second";
    int flipped = 0;
    // Counts from the update after the one that began the flip.
    while (bubble->GetIconIndex() == 0 && flipped < 100) {
        Tick();
        ++flipped;
    }
    EXPECT_EQ(flipped, 16) << "the picture changes on the 16th update";
    EXPECT_EQ(bubble->GetIconIndex(), 1u);
    // flipped runs on from the first half: 16 updates to the change and 15 more to the end make
    // 31.
    while (bubble->IsInTransition() && flipped < 100) {
        Tick();
        ++flipped;
    }
    EXPECT_EQ(flipped, 31) << "and the flip ends on the 31st";
    // No turn may be left over, or the icon would stay tilted between flips.
    EXPECT_EQ(bubble->GetIconRotation(), Point2f{});
}

}  // namespace
}  // namespace bubblegui
