/*
 * Checks how many bubbles the GUI releases, in what order and after what delay, as the config and
 * the supply of offers vary. A test adds offers, fills in an OfferConfig or takes the default,
 * calls Show and steps some frames, then reads the release list, whose records pair an offer with
 * its delay. Records are listed when a release is planned, so two steps are enough to read a delay
 * that lies seconds ahead. Later changes reach the schedule only through the GUI's data update
 * calls, which two of the tests rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bubble_scene_fixture.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"
#include "publisher/offers/session/offers_private_session.hpp"

namespace bubblegui {
namespace {

using testing::BubbleSceneFixture;

class ReleaseScheduleTest : public BubbleSceneFixture {
protected:
    // Copies the delays in the order of the release list, so that a test can compare count, order
    // and values together.
    std::vector<double> Delays() const {
        std::vector<double> delays;
        for (const auto& record : gui->GetOffersReleaseList()) delays.push_back(record.delay);
        return delays;
    }
};

TEST_F(ReleaseScheduleTest, ByDefaultOneCornerBubbleGoesAtOnceAndAtMostThreeAreActive) {
    for (const char* id : {"a", "b", "c", "d", "e"}) AddOffer(id);
    Show();
    Step(2);
    ASSERT_EQ(Delays(), std::vector<double>{0});
    EXPECT_TRUE(gui->IsCornerBubbleVisible());
    // A tap on the bubble in the corner lets the next one come: one from the start and two by taps
    // make 3, the default maximum. Offers "d" and "e" are left over to show that the limit, not a
    // lack of offers, ends it.
    for (int round = 0; round < 2; ++round) {
        auto parked = Bubbles().empty() ? nullptr : Bubbles().front();
        ASSERT_TRUE(StepUntil([&] {
            // The comma expression stores the bubble found in the corner and yields true, which
            // ends the wait. Once the assertion has passed, parked is therefore the bubble in the
            // corner and not null.
            for (const auto& bubble : Bubbles())
                if (StateOf(bubble) == "corner") return (parked = bubble), true;
            return false;
        }));
        Tap(ViewPoint(parked->GetPosition()));
        Step(4);
    }
    // Leaves time for a fourth release, which must not come.
    Step(60);
    EXPECT_EQ(gui->GetOfferGUIViewControllerImpl().NumberOfBubblesActive(), 3);
    EXPECT_EQ(gui->GetOffersReleaseList().size(), 3u) << "releases stop at the maximum";
    const std::vector<std::string> order{"a", "b", "c"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(gui->GetOffersReleaseList()[i].offer->GetIdentifier(), order[i])
            << "in the session's order";
        EXPECT_EQ(Bubble(order[i])->GetIndex(), i) << "bubbles are numbered in release order";
    }
}

TEST_F(ReleaseScheduleTest, AutoReleasesGoOneAndAHalfSecondsApartAndTheCornerBubbleFiveAfterTheLast) {
    for (const char* id : {"a", "b", "c"}) AddOffer(id);
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 2;
    Show(config);
    Step(2);
    const auto delays = Delays();
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_NEAR(delays[0], 0.5, 1e-9);
    EXPECT_NEAR(delays[1], 1.6, 1e-9);
    // Two of the three offers are auto-released, so the third is left for the corner: 1.6 + 5 =
    // 6.6, held only to 0.05 where the two before must match to 1e-9.
    EXPECT_NEAR(delays[2], 6.6, 0.05) << "the follow-up check sends a corner bubble";
    EXPECT_TRUE(gui->IsCornerBubbleVisible());
}

TEST_F(ReleaseScheduleTest, TheFeedsCountsAndScaleFactorsAreKeptInBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A row's value goes into all five config fields, and the other columns say what the GUI makes
    // of it. Absent and NaN both give the defaults 3, 1, 0 and 1.0. Counts are held to at most 100
    // and scales to at most 4, as the row of 1e9 shows, and -5 is raised to 0. The corner count
    // alone has a floor of 1, so even 0 becomes 1 there.
    const struct {
        std::optional<double> value;
        unsigned maximum, corner, autoCount;
        double scale;
    } cases[] = {
        {std::nullopt, 3, 1, 0, 1.0}, {0, 0, 1, 0, 0.0},  {2, 2, 2, 2, 2.0},
        {1e9, 100, 100, 100, 4.0},    {-5, 0, 1, 0, 0.0}, {nan, 3, 1, 0, 1.0},
    };
    for (const auto& c : cases) {
        auto config = std::make_shared<offers::OfferConfig>();
        config->numberOfOffers = config->numberOfOffersCornerTap = config->numberOfOffersAutoReleased =
            c.value;
        config->bubbleSizeAdjust = config->cornerPositionAdjust = c.value;
        Show(config);
        const std::string name = c.value ? std::to_string(*c.value) : "absent";
        EXPECT_EQ(gui->GetMaximumNumberOfOffersToDisplay(), c.maximum) << name;
        EXPECT_EQ(gui->GetNumberOfOffersToReleaseFromTheCorner(), c.corner) << name;
        EXPECT_EQ(gui->GetNumberOfOffersToAutoRelease(), c.autoCount) << name;
        // Exact comparison works because 0, 1, 2 and 4 have exact floating-point values.
        EXPECT_EQ(gui->GetSizeScaleFactor(), c.scale) << name;
        EXPECT_EQ(gui->GetCornerOffsetScaleFactor(), c.scale) << name;
        // A new GUI for the next row, so that no bound is carried over from this one.
        Destroy();
    }
}

TEST_F(ReleaseScheduleTest, AMaximumOfZeroReleasesNothing) {
    AddOffer("a");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffers = 0;
    // With a ready offer and an auto release asked for, only the maximum of 0 can hold the bubble
    // back.
    config->numberOfOffersAutoReleased = 1;
    Show(config);
    Step(10);
    EXPECT_TRUE(gui->GetOffersReleaseList().empty());
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(ReleaseScheduleTest, WithTooFewOffersTheCheckStopsUntilTheNextDataUpdate) {
    AddOffer("a");
    auto config = std::make_shared<offers::OfferConfig>();
    // Three are asked for and one is there, so the check runs dry after its first release.
    config->numberOfOffersAutoReleased = 3;
    Show(config);
    Step(10);
    ASSERT_EQ(gui->GetOffersReleaseList().size(), 1u);

    // Had the check kept calling itself, it would pick this one up on its own.
    AddOffer("b");
    Step(30);
    EXPECT_EQ(gui->GetOffersReleaseList().size(), 1u) << "nothing checks again without news";

    gui->OfferImageDataUpdated();
    Step(2);
    ASSERT_EQ(gui->GetOffersReleaseList().size(), 2u) << "news wakes the check";
    EXPECT_EQ(gui->GetOffersReleaseList()[1].offer->GetIdentifier(), "b");
}

TEST_F(ReleaseScheduleTest, InOrderNothingGoesWhileAnOfferAheadIsNotReady) {
    AddOffer("a");
    AddOffer("b", 0);  // no picture yet
    AddOffer("c");
    auto config = std::make_shared<offers::OfferConfig>();
    // Even "a", which is ready and comes first, stays back while "b" has no picture.
    config->releaseOffersInOrder = true;
    config->numberOfOffersAutoReleased = 2;
    Show(config);
    Step(10);
    EXPECT_TRUE(gui->GetOffersReleaseList().empty());

    // Changing the shared config object is followed by an update call, which makes the GUI
    // schedule anew. Then "a" and "c" fill the two auto releases, and as "b" is not ready no third
    // record appears.
    config->releaseOffersInOrder = false;
    gui->OfferDataUpdatedWithConfig(config);
    Step(2);
    ASSERT_EQ(gui->GetOffersReleaseList().size(), 2u) << "none is left for the corner";
    EXPECT_EQ(gui->GetOffersReleaseList()[1].offer->GetIdentifier(), "c")
        << "the one without a picture waits";
}

TEST_F(ReleaseScheduleTest, TheBadgeCountsTheOffersThatMayStillComeAndSkipsThoseShownBefore) {
    AddOffer("a");
    Show();
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("a")) == "corner"; }));
    ASSERT_EQ(Badges().size(), 1u);
    // The smaller number counts: a maximum of 3 against one new offer gives "1".
    EXPECT_EQ(Badges()[0]->GetTextString(), "1") << "three may come, but only one offer is new";
    Destroy();

    // The session is a shared instance that outlives Destroy, so the GUI shown next finds "a"
    // already displayed. That leaves 0 new offers, and no badge is made rather than one that says
    // "0".
    offers::OffersPrivateSession::SharedInstance().AddOfferToDisplayedList("a");
    Show();
    ASSERT_TRUE(StepUntil([&] { return StateOf(Bubble("a")) == "corner"; }));
    EXPECT_TRUE(Badges().empty()) << "nothing new waits";
}

}  // namespace
}  // namespace bubblegui
