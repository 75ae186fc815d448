/*
 * Drives a UI host with simulated fingers, mouse buttons and gestures, and checks which events its
 * elements raise and in what order. Note writes event names into one running text, and TakeNotes
 * hands that text over and empties it, so a check covers just what happened since the one before.
 * Press, Move and Release take a finger through its steps singly, so that a test can change the
 * tree, open a popup or drop a layer in between.
 */
#include "engine/ui/ui_host.hpp"

#include "engine/animation/tweens.hpp"
#include "engine/core/engine_exceptions.hpp"
#include "engine/scene/display_node.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/gesture_hit.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

// The centre of the fixture's button: 100 + 100 / 2 across, 100 + 50 / 2 down.
constexpr Vector2 kOnButton{150, 125};
// The centre of the buttons that the popups below place at {300, 100}; the layer itself has
// nothing there.
constexpr Vector2 kOnSecond{350, 125};

class Touches : public support::UiFixture {
protected:
    // AddButton makes a button note its own name when it clicks. With Released noted besides, a
    // full click reads "click released" and a cancelled one just "released".
    Touches() { Note(button->Released, "released"); }

    static UiElementPtr MakePopup(const char* name) {
        auto popup = std::make_shared<UiElement>(name);
        popup->SetSize(kScreenSize);
        return popup;
    }

    std::shared_ptr<ImageButton> button = AddButton(*layer, "click", {100, 100, 100, 50});
};

TEST_F(Touches, AButtonClicksWhenTheFingerLiftsOnItOrJustBeside) {
    const struct {
        // The button ends at x = 200. A finger 15 beyond it still counts as on it, one 30 beyond
        // does not.
        float releaseX;
        const char* events;
    } cases[] = {{150, "click released"}, {215, "click released"}, {230, "released"}, {-50, "released"}};
    for (const auto& c : cases) {
        Press(kOnButton);
        EXPECT_EQ(button->GetState(), ControlState::Pressed);
        Move({c.releaseX, 125});
        // The state after the move must foretell the outcome: Pressed just when a click is due,
        // which the first letter of the expected events tells.
        EXPECT_EQ(button->GetState() == ControlState::Pressed, c.events[0] == 'c') << c.releaseX;
        Release({c.releaseX, 125});
        EXPECT_EQ(TakeNotes(), c.events) << c.releaseX;
        EXPECT_EQ(button->GetState(), ControlState::Normal);
    }
}

TEST_F(Touches, AMouseClickComesOnceAndIsMappedToTheVirtualScreen) {
    // The offset comes off before the scale is applied: (375 - 300) * 2 = 150 and 60 * 2 = 120, a
    // point on the button.
    EngineServices::InputManager->SetScale(2);
    EngineServices::InputManager->SetOffset({300, 0});
    GetInput().SendMouseButton(true, {375, 60});
    GetInput().SendMouseButton(false, {375, 60});
    Step(3);
    EXPECT_EQ(TakeNotes(), "click released");
}

TEST_F(Touches, ADisabledOrHiddenButtonNeverClicks) {
    // Both switches are set on the layer, so this checks that a parent's state holds for the
    // button inside it.
    for (const auto set : {&UiElement::SetEnabled, &UiElement::SetVisible}) {
        Press(kOnButton);
        (*layer.*set)(false);
        Release(kOnButton);
        EXPECT_EQ(TakeNotes(), "released");
        Tap(kOnButton);
        button->PerformClick();
        EXPECT_EQ(TakeNotes(), "");
        (*layer.*set)(true);
    }
}

TEST_F(Touches, TheElementAtAPointIsFoundAlsoWhileHidden) {
    EXPECT_EQ(host.GetElementAt(kOnButton.x, kOnButton.y), button.get());
    // A bare spot of the layer gives null, not the layer itself.
    EXPECT_EQ(host.GetElementAt(kOnSecond.x, kOnSecond.y), nullptr);
    button->SetVisible(false);
    EXPECT_EQ(host.GetElementAt(kOnButton.x, kOnButton.y), button.get());
}

TEST_F(Touches, PreviewsGoDownTheTreeAndHandlingComesBackUp) {
    const auto below = AddBox(*layer, "below", {500, 0, 100, 100});
    const auto inner = AddBox(*below, "inner", {0, 0, 100, 100});
    const auto above = AddBox(*layer, "above", {500, 0, 100, 100});
    AddButton(*layer->Add("sizeless"), "unreachable", {500, 0, 100, 100});
    for (const auto& box : {below, inner, above}) {
        Note(box->PointerPreview, "v" + box->GetName());
        Note(box->Pointer, "^" + box->GetName());
    }
    // inner still gets its note, but handled keeps the event from climbing on, so "^below" is
    // missing from the expected text.
    lifetime += inner->Pointer.Subscribe([](UiElement&, PointerRecord& record) { record.handled = true; });
    Press({550, 50});
    EXPECT_EQ(TakeNotes(), "vbelow vinner vabove ^above ^inner");
}

TEST_F(Touches, APreviewHandlerMayTakeTheCaptureAway) {
    Press(kOnButton);
    // Clearing the captured element in the preview takes the button out of the release altogether:
    // not even Released follows.
    lifetime += layer->PointerPreview.Subscribe(
        [](UiElement&, PointerRecord& record) { record.capturedElement = nullptr; });
    Release(kOnButton);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Touches, OnePanelTakesOneFingerUnlessItAllowsMore) {
    const auto panel = AddBox(*layer, "panel", {0, 300, 400, 100});
    // Positions count from the panel's corner at (0, 300), so left is centred on (50, 350) and
    // right on (350, 350).
    AddButton(*panel, "left", {0, 0, 100, 100});
    AddButton(*panel, "right", {300, 0, 100, 100});
    Press({50, 350}, 1);
    Tap({350, 350}, 2);
    // Only the panel refuses the second finger; a button outside it still clicks.
    Tap(kOnButton, 2);
    EXPECT_EQ(TakeNotes(), "click released");
    panel->SetAllowsMultiplePointers(true);
    Tap({350, 350}, 2);
    Release({50, 350}, 1);
    EXPECT_EQ(TakeNotes(), "right left");
}

TEST_F(Touches, APopupCancelsHeldButtonsAndShieldsWhatIsBeneath) {
    const auto popup = MakePopup("popup");
    AddButton(*popup, "ok", {300, 100, 100, 50});
    Press(kOnButton);
    ASSERT_TRUE(host.Show(popup));
    // A popup that is already open is not shown again, and Show answers false.
    EXPECT_FALSE(host.Show(popup));
    Release(kOnButton);
    EXPECT_EQ(TakeNotes(), "released");

    Tap(kOnButton);
    Tap(kOnSecond);
    host.Close(popup);
    Tap(kOnButton);
    EXPECT_EQ(TakeNotes(), "ok click released");
}

TEST_F(Touches, AButtonIsReleasedWhenItsFingerLiftsOutsideItsPopupOrItsPressOpensOne) {
    const auto popup = MakePopup("popup");
    // Smaller than the screen here, so that (900, 700) lies outside the popup.
    popup->SetSize(500, 200);
    const auto ok = AddButton(*popup, "ok", {300, 100, 100, 50});
    // The popup opens in the middle of the button's own press, which ends that press without a
    // click.
    lifetime += button->Pressed.Subscribe([&] { host.Show(popup); });
    Tap(kOnButton);
    EXPECT_EQ(TakeNotes(), "released");
    EXPECT_EQ(button->GetState(), ControlState::Normal);

    Press(kOnSecond);
    Release({900, 700});
    EXPECT_EQ(ok->GetState(), ControlState::Normal);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Touches, TopMostPopupsStayAboveAndOnlyTheTopOfAStackCloses) {
    const auto alert = MakePopup("alert");
    const auto first = MakePopup("first");
    const auto second = MakePopup("second");
    AddButton(*alert, "alert", {300, 100, 100, 50});
    AddButton(*second, "second", {300, 100, 100, 50});
    // alert is shown first but as top-most, so the popups shown later go beneath it.
    host.Show(alert, true);
    host.Show(first);
    host.Show(second);
    const auto lateChild = layer->Add("late");
    Tap(kOnSecond);
    EXPECT_LT(lateChild->GetNode().GetWorldDepth(), first->GetNode().GetWorldDepth());
    EXPECT_LT(second->FindChild("second")->GetNode().GetWorldDepth(), alert->GetNode().GetWorldDepth());

    // second lies on top of first, so this call changes nothing.
    host.Close(first);
    EXPECT_TRUE(first->IsVisible());
    host.Close(alert);
    Tap(kOnSecond);
    EXPECT_EQ(TakeNotes(), "alert second");
}

TEST_F(Touches, APopupThatNobodyElseOwnsMayCloseItselfFromAnyOfItsCallbacks) {
    // The argument picks the moment of closing: 0 when shown, 1 on a press, 2 on a click, 3 from
    // the scheduler, 4 at the end of a fade.
    struct SelfClosing : UiElement {
        explicit SelfClosing(int how) {
            SetSize(kScreenSize);
            const auto close = [this] {
                EngineServices::UiHost->Close(this);
                // Writes to the popup after the close, so the popup has to live until its callback
                // returns.
                SetName("touched after closing");
            };
            const auto ok = Add<ImageButton>();
            ok->SetSize(kScreenSize);
            if (how == 0) lifetime_ += Shown.Subscribe(close);
            if (how == 1) lifetime_ += ok->Pressed.Subscribe(close);
            if (how == 2) lifetime_ += ok->Click.Subscribe(close);
            if (how == 3) lifetime_ += EngineServices::Scheduler->After(kFixedStep, close);
            if (how == 4) Animate<FadeTween>(kFixedStep, 0.0f, close);
        }
    };
    for (int how = 0; how < 5; ++how) {
        auto popup = std::make_shared<SelfClosing>(how);
        const WeakElement watch = popup;
        // Gives away the test's own strong reference; only watch stays, and it turns false once
        // the popup is gone.
        host.Show(std::exchange(popup, nullptr));
        Tap(kOnSecond);
        Step(2);
        EXPECT_FALSE(watch) << how;
        EXPECT_EQ(host.GetInputRoot(), layer.get()) << how;
    }
}

TEST_F(Touches, AClickMayThrowAwayItsWholeLayer) {
    const WeakElement watch = button;
    Press(kOnButton);
    // Drops the layer and the fixture's references while the button is still raising Click.
    // Released must follow all the same, and after one more step nothing may keep the button
    // alive.
    lifetime += button->Click.Subscribe([&] {
        host.RemoveLayer(layer);
        layer.reset();
        button.reset();
    });
    Release(kOnButton);
    Step();
    EXPECT_EQ(TakeNotes(), "click released");
    EXPECT_FALSE(watch);
}

TEST_F(Touches, ARemovedLayerLetsGoOfFingersButComesBackWithItsPopups) {
    const auto popup = MakePopup("popup");
    const auto ok = AddButton(*popup, "ok", {300, 100, 100, 50});
    host.Show(popup);
    Press(kOnSecond);
    EXPECT_THROW(host.AddLayer(layer->GetName()), DuplicateKeyException);
    EXPECT_TRUE(host.RemoveLayer(layer->GetName()));
    // Removal puts the held button back to Normal, and lifting the finger afterwards adds no note:
    // the final text has a single "ok".
    EXPECT_EQ(ok->GetState(), ControlState::Normal);
    Release(kOnSecond);
    // A group that is no layer (any more) still has its node taken off the scene.
    auto stray = std::make_shared<ElementGroup>("stray");
    stray->GetNode().SetParent(&popup->GetNode());
    EXPECT_FALSE(host.RemoveLayer(stray));
    EXPECT_EQ(stray->GetNode().GetParent(), nullptr);

    host.AddLayer(layer);
    Tap(kOnSecond);
    EXPECT_EQ(TakeNotes(), "ok");
}

TEST_F(Touches, OnlyTheTopLayerTakesInputAndEachIsDrawnAboveTheOneBelow) {
    const auto middle = host.AddLayer("middle")->Add("inMiddle");
    const auto top = host.AddLayer("top")->Add("inTop");
    Tap(kOnButton);
    // Added last, but to the bottom layer, so it must stay behind what the upper layers already
    // hold.
    const auto late = layer->Add("late");
    Step();
    EXPECT_LT(late->GetNode().GetWorldDepth(), middle->GetNode().GetWorldDepth());
    EXPECT_LT(middle->GetNode().GetWorldDepth(), top->GetNode().GetWorldDepth());
    EXPECT_EQ(TakeNotes(), "");

    host.BringLayerToFront(layer);
    Tap(kOnButton);
    EXPECT_EQ(TakeNotes(), "click released");
}

TEST_F(Touches, GesturesFollowTheElementsUnderThemUnlessCapturedOrRedirected) {
    const auto outer = AddBox(*layer, "outer", {500, 0, 100, 100});
    const auto inner = AddBox(*outer, "inner", {0, 0, 100, 100});
    for (const auto& box : {outer, inner}) {
        Note(box->GesturePreview, "v" + box->GetName());
        Note(box->Gesture, "^" + box->GetName());
    }
    // The first flick finds inner by its position. This handler then captures it, so later flicks
    // reach inner wherever they happen.
    lifetime += inner->Gesture.Subscribe([&](UiElement&, GestureHit& hit) {
        EXPECT_EQ(hit.gesture.kind, GestureKind::Flick);
        hit.gesture.capturedElement = inner;
    });
    lifetime += inner->GesturePreview.Subscribe([&](UiElement&, GestureHit& hit) {
        Note("@" + (hit.target ? hit.target->GetName() : std::string("none")));
    });
    const auto flick = [&](Vector2 position) {
        GetInput().SendGesture({.type = GestureType::Flick, .position = position});
        Step();
        return TakeNotes();
    };
    EngineServices::InputManager->EnableAllGestures();
    EXPECT_EQ(static_cast<int>(TouchPanel::GetEnabledGestures()), 1022);

    EXPECT_EQ(flick({550, 50}), "vouter vinner @inner ^inner ^outer");
    // A captured gesture is aimed at the deepest element of the last walk, until a touch clears that walk.
    EXPECT_EQ(flick({0, 0}), "vinner @inner ^inner");
    // The touch wipes the last walk but not the capture: inner still gets the next flick, now
    // without a target.
    Tap(kOnButton);
    EXPECT_EQ(TakeNotes(), "click released");
    EXPECT_EQ(flick({0, 0}), "vinner @none ^inner");
    // An explicit target outranks the capture and gets the gesture without any preview.
    host.SetGestureTarget(outer);
    EXPECT_EQ(flick({0, 0}), "^outer");
}

}  // namespace
}  // namespace engine
