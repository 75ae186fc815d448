/*
 * Drags, flicks and taps a list of twenty buttons and checks its scroll position, which runs from
 * 0 at the top to minus the travel at the end. The fixture calls the list's Update from the
 * Stepped event, so coasting goes on as the test steps frames. Drag leaves the finger down and
 * returns its position, which the tests hand to Release to end the gesture.
 */
#include "engine/ui/controls/scroll_list.hpp"

#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

/// Twenty buttons of 100 x 90, ten units apart, in a window 400 high: 1590 units of travel.
class List : public support::UiFixture {
protected:
    List() {
        list->SetSpacing(10);
        list->SetViewportSize(20, 400);
        for (int i = 0; i < 20; ++i) list->AddItem(AddButton(*layer, std::to_string(i), {0, 0, 100, 90}));
        list->SetThumb(*AddBox(*layer, "thumb", {900, 0, 10, 100}));
        // `lifetime` holds the subscription; without it the list would get no Update from here and
        // a flick would not coast.
        lifetime += Stepped.Subscribe([this] { list->Update({{}, kFixedStep}); });
    }

    /// Presses at y = 350 and moves by `step` in each frame, leaving the finger down. Returns where it is.
    Vector2 Drag(float step, int frames, int finger = 0) {
        Vector2 position(50, 350);
        Press(position, finger);
        for (int i = 0; i < frames; ++i) Move(position += Vector2(0, step), finger);
        return position;
    }

    float ThumbY() const { return list->FindChild("thumb")->GetY(); }

    std::shared_ptr<ScrollList> list = layer->Add<ScrollList>();
};

TEST_F(List, ASmallWobbleStillClicksButADragDoesNot) {
    Release(Drag(-5, 1));
    // Items begin every 100 units, so y = 350 lies on button 3, which spans 300 to 390.
    EXPECT_EQ(TakeNotes(), "3");
    EXPECT_EQ(list->GetScrollPosition(), -5);

    Release(Drag(-5, 10));
    Step(60);
    EXPECT_EQ(TakeNotes(), "");
    // The two drags add up to -55. The slow second one does not coast, and the button it began on
    // must not stay pressed.
    EXPECT_EQ(list->GetScrollPosition(), -55);
    EXPECT_EQ(list->GetChild<ImageButton>("3")->GetState(), ControlState::Normal);
}

TEST_F(List, AFlickCoastsSlowsAndStops) {
    Release(Drag(-30, 6));
    const float atRelease = list->GetScrollPosition();
    Step(2);
    const float early = list->GetScrollPosition();
    Step(2);
    const float later = list->GetScrollPosition();
    EXPECT_LT(later, early);
    // Positions fall below zero as the list scrolls on, so these differences are distances: the
    // second pair of frames must cover less than the first.
    EXPECT_LT(early - later, atRelease - early);

    Step(60);
    const float resting = list->GetScrollPosition();
    Step(10);
    EXPECT_EQ(list->GetScrollPosition(), resting);
    EXPECT_GT(resting, -1590);
}

TEST_F(List, StopsAtBothEndsWithTheThumbFollowing) {
    Release(Drag(30, 6));
    EXPECT_EQ(list->GetScrollPosition(), 0);
    // Braking this weak lets the flick run the whole 1590 units, so the end stops it and not the
    // deceleration.
    list->SetDeceleration(0.0001f);
    Release(Drag(-30, 6));
    Step(120);
    EXPECT_EQ(list->GetScrollPosition(), -1590);
    // The thumb is 100 high in a window of 400, so its own travel is 300.
    EXPECT_EQ(ThumbY(), 300);
    // The selection has followed the scrolling. Item 15 spans 1500 to 1590, so it ends exactly at
    // the window's top edge.
    EXPECT_EQ(list->GetSelectedIndex(), 15);
}

TEST_F(List, ASecondFingerIsIgnoredAndACancelledOneIsForgotten) {
    list->SetAllowsMultiplePointers(true);
    const Vector2 first = Drag(-5, 4);
    Release(Drag(-5, 10, 1), 1);
    EXPECT_EQ(list->GetScrollPosition(), -20);

    // Forgets the first finger, whose later release must change nothing. The new drag then adds
    // its own 20 units to the earlier 20.
    host.CancelOtherPointers();
    Release({900, first.y});
    Release(Drag(-5, 4));
    EXPECT_EQ(list->GetScrollPosition(), -40);
}

TEST_F(List, DraggingTheTrackScrollsOnlyWhenAllowed) {
    Tap({110, 200});
    EXPECT_EQ(list->GetScrollPosition(), 0);
    list->SetTrackDragEnabled(true);
    Press({110, 200});
    // The thumb's centre goes to the finger: (200 - 50) / 300 is one half, and half of 1590 is
    // 795.
    EXPECT_EQ(list->GetScrollPosition(), -795);
    // The drag goes on outside the track and is held at the end.
    Move({500, 700});
    EXPECT_EQ(list->GetScrollPosition(), -1590);
}

TEST_F(List, TheSelectionSpeedsUpWhileHeldAndIsKeptInView) {
    // A vertical list refuses sideways moves, which leaves them to the caller.
    EXPECT_FALSE(list->MoveSelection(1, 0, 0));
    EXPECT_TRUE(list->MoveSelection(0, 1, 64));
    EXPECT_EQ(list->GetSelectedIndex(), 5);
    // Scrolls just far enough to show item 5 whole: it ends at 590, less the window's 400.
    EXPECT_EQ(list->GetScrollPosition(), -190);
    list->ScrollToItem(10);
    // ScrollToItem centres instead: the middle of item 10 is at 1045, less half the window.
    EXPECT_EQ(list->GetScrollPosition(), -845);
    list->ScrollToItem(19);
    EXPECT_FALSE(list->MoveSelection(0, 1, 0));
}

TEST_F(List, ContentThatFitsStaysPutWithoutAThumb) {
    list->Clear();
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
    list->AddItem(AddButton(*layer, "only", {0, 0, 100, 400}));
    // The item fills the window exactly, so there is no travel and even a flick must leave
    // everything at 0.
    Release(Drag(-30, 6));
    Step(10);
    EXPECT_EQ(list->GetScrollPosition(), 0);
    EXPECT_EQ(ThumbY(), 0);
    EXPECT_FALSE(list->FindChild("thumb")->IsVisible());
}

TEST_F(List, ScrollsSidewaysWhenHorizontal) {
    list->Clear();
    list->SetOrientation(Orientation::Horizontal);
    list->SetViewportSize(250, 0);
    for (int i = 0; i < 3; ++i) list->AddItem(AddButton(*layer, "card", {0, 0, 100, 90}));
    // The height given as 0 is taken from the items.
    EXPECT_EQ(list->GetSize(), Vector2(250, 90));
    Press({200, 50});
    Move({150, 80});
    EXPECT_EQ(list->GetScrollPosition(), -50);
    Move({0, 80});
    // Three cards and two gaps make 320, so the travel in a window of 250 is 70. The vertical part
    // of the moves counts for nothing.
    EXPECT_EQ(list->GetScrollPosition(), -70);
}

}  // namespace
}  // namespace engine
