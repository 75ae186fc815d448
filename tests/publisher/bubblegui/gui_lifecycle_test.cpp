/*
 * Drives the bubble GUI through showing, loss of focus, hiding and destruction, and checks its
 * view, its projection and the number of GL objects along the way. The parameterized tests run
 * once for each Moment listed at the end: BringToMoment shows the GUI with a config that fits the
 * wanted state and steps frames until bubble "a" is in it, and the test body hides or destroys the
 * GUI from there. Offer "a" must be added before that call, or there is no bubble to wait for. The
 * plain drawing tests need no such state and step only a few frames after Show.
 */
#include <gtest/gtest.h>

#include "bubble_scene_fixture.hpp"
#include "publisher/bubblegui/gl/opengl_view.hpp"
#include "publisher/bubblegui/view/bubble_view_controller.hpp"

namespace bubblegui {
namespace {

using testing::BubbleSceneFixture;
using testing::CountGlObjects;

/// Where a bubble is when its GUI is hidden or destroyed.
struct Moment {
    // Compared with the state machine's own state names, and also used as the test's name suffix,
    // so it must be unique in the list and hold only letters, digits or underscores.
    const char* state;
    // When false the count stays absent from the config, which brings the corner bubble that
    // "transtocorner" and "corner" need.
    bool autoRelease;
};

class GuiLifecycleTest : public BubbleSceneFixture, public ::testing::WithParamInterface<Moment> {
protected:
    /// Shows one bubble of "a" and brings it to the moment.
    std::shared_ptr<BubbleNode> BringToMoment() {
        const Moment moment = GetParam();
        auto config = std::make_shared<offers::OfferConfig>();
        if (moment.autoRelease) config->numberOfOffersAutoReleased = 1;
        Show(config);
        // A null result means that a wait ran out, so callers assert on it before they go on.
        if (!StepUntil([&] { return Bubble("a") != nullptr; })) return nullptr;
        auto a = Bubble("a");
        const std::string wanted = moment.state;
        if (wanted == "pop" || wanted == "fadeoff") {
            // These two states are set by hand, and only from "floating", so that the bubble has
            // been through its release first. The other states are reached by stepping alone.
            if (!StepUntil([&] { return StateOf(a) == "floating"; })) return nullptr;
            a->GetStateMachine().SetState(wanted);
        }
        return StepUntil([&] { return StateOf(a) == wanted; }) ? a : nullptr;
    }
};

using GuiDrawingTest = BubbleSceneFixture;

TEST_F(GuiDrawingTest, TextsAreDrawnAtTheScreensPixelsOnceTheLayerIsMade) {
    Show();
    Step(2);
    const OpenGLView* view = gui->GetOfferGUIViewControllerImpl().GetView();
    ASSERT_TRUE(view);
    ASSERT_NE(view->GetPixelsPerPoint(), 1.0f) << "the fixture's screen must tell the two apart";
    EXPECT_FLOAT_EQ(gui->GetResources().textures.GetOptions().pixelsPerPoint, view->GetPixelsPerPoint());
}

TEST_F(GuiDrawingTest, TheProjectionPutsTheOriginAtTheLowerLeftInPoints) {
    Show();
    Step(2);
    const BubbleViewController& controller = gui->GetOfferGUIViewControllerImpl();
    ASSERT_TRUE(controller.GetView());
    const Point2f size = controller.GetView()->GetBounds().size;
    const Matrix4& projection = controller.GetProjectionMatrix();
    // Clip space runs from -1 to 1 on both axes, so with y upwards the origin must land on (-1,
    // -1) and the far corner of the bounds on (1, 1).
    const Point2f lowerLeft = projection.Transform({0, 0});
    const Point2f upperRight = projection.Transform(size);
    EXPECT_FLOAT_EQ(lowerLeft.x, -1);
    EXPECT_FLOAT_EQ(lowerLeft.y, -1);
    EXPECT_FLOAT_EQ(upperRight.x, 1);
    EXPECT_FLOAT_EQ(upperRight.y, 1);
    // An orthographic projection holds -2 / (far - near) here: -2 / (1024 + 1024) = -1 / 1024.
    EXPECT_FLOAT_EQ(projection.m[10], -1.0f / 1024) << "z runs from -1024 to 1024";
}

TEST_F(GuiDrawingTest, RestsWhileTheGameHasLostTheFocusAndStartsAfreshWhenItIsBack) {
    Show();
    BubbleViewController& controller = gui->GetOfferGUIViewControllerImpl();
    double now = 100;
    // The clock reads the local variable by reference, so time stands still except for the 30
    // added below, the one jump that could be logged as a late tick.
    controller.SetClock([&] { return now; });
    Step(4);
    gameDeactivated.Raise();
    EXPECT_FALSE(controller.IsUpdating());
    now += 30;  // the player was away
    gameActivated.Raise();
    EXPECT_TRUE(controller.IsUpdating());
    Step(4);
    EXPECT_EQ(CountLogLines("longer than expected"), 0) << "the time away is no late tick";
}

TEST_P(GuiLifecycleTest, DestroyingTheGuiInAnyStateLeavesNoGlObjectAndReleasesNothingMore) {
    AddOffer("a");
    AddOffer("b");
    // Counted before anything is shown, so equality at the end means that all the GUI made is
    // gone.
    const auto before = CountGlObjects();
    auto a = BringToMoment();
    ASSERT_TRUE(a) << GetParam().state;
    Step(2);  // a frame is drawn, so the view has its GL objects
    // Bubbles released on the way to the moment are already in this number; only growth after it
    // fails the test.
    const std::size_t released = handler.released.size();
    // The test's own share has to go first, or it would keep the bubble alive beyond Destroy.
    a.reset();
    Destroy();
    Step(60);
    EXPECT_EQ(handler.released.size(), released) << "leaving the corner on the way out releases nothing";
    EXPECT_TRUE(handler.opened.empty() || std::string(GetParam().state) == "pop");
    EXPECT_EQ(CountGlObjects(), before);
}

TEST_P(GuiLifecycleTest, HidingFadesOutOnceCallsBackOnceAndTakesTheViewOffTheGame) {
    AddOffer("a");
    AddOffer("b");
    ASSERT_TRUE(BringToMoment()) << GetParam().state;
    OpenGLView* view = gui->GetOfferGUIViewControllerImpl().GetView();
    int calls = 0;
    gui->DeactivateUIWithCallback([&] { ++calls; });
    // Five frames end inside the fade, with the alpha strictly between 0 and 1; the twenty after
    // the second call finish it.
    Step(5);
    EXPECT_GT(view->GetAlpha(), 0);
    EXPECT_LT(view->GetAlpha(), 1);
    EXPECT_FALSE(Touch(TouchLocationState::Pressed, {640, 360})) << "no touch while it fades";
    gui->DeactivateUIWithCallback([&] { ++calls; });  // a second goodbye starts no second fade
    Step(20);
    EXPECT_EQ(view->GetAlpha(), 0);
    EXPECT_EQ(calls, 2) << "each goodbye is answered once the fade is over";
    gui->RemoveView();
    // More frames after the view is gone must not answer either callback again.
    Step(20);
    EXPECT_EQ(calls, 2);
    Destroy();
}

// The first five moments lie on the path of an auto-released bubble, the last two on that of a
// corner bubble.
INSTANTIATE_TEST_SUITE_P(EveryState, GuiLifecycleTest,
                         ::testing::Values(Moment{"introdelay", true}, Moment{"releasewithvelocity", true},
                                           Moment{"floating", true}, Moment{"pop", true},
                                           Moment{"fadeoff", true}, Moment{"transtocorner", false},
                                           Moment{"corner", false}),
                         [](const auto& info) { return std::string(info.param.state); });

}  // namespace
}  // namespace bubblegui
