/*
 * Swipes through three pages and checks which one ends up in the middle. The constructor registers
 * the slide animation and then fills the pager; Swipe makes one gesture and steps enough frames
 * for the slide to finish, unless told otherwise. The current page is recognised by whose button
 * answers a tap.
 */
#include "engine/ui/controls/swipe_pager.hpp"

#include "engine/animation/animation_library.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

class Pager : public support::UiFixture {
protected:
    Pager() {
        const auto slide = MakeAnimation(TimeSpan::FromMilliseconds(250), RepeatMode::Once,
                                         EasedFloatKeyFrame(1, TimeOffset::FromPercent(100)));
        slide->SetName("pager_slide");
        EngineServices::AnimationLibrary->Add(slide);
        pager->SetSize(1000, 400);
        pager->SetSpacing(20);
        Fill();
    }

    void Fill() {
        pager->SetCurrentIndicatorImage("dot");
        pager->SetOtherIndicatorImage("dot");
        for (const char* name : {"one", "two", "three"}) {
            const UiElementPtr page = AddBox(*layer, "page", {0, 0, 300, 200});
            AddButton(*page, name, {0, 0, 50, 50});
            pager->AddPage(page);
        }
    }

    void Swipe(float distance, int framesAfter = 30) {
        Press({500, 250});
        Move({500 + distance, 250});
        Release({500 + distance, 250});
        Step(framesAfter);
    }

    /// Taps the middle page's button and where its neighbours' are; only the current page may answer.
    std::string PageInTheMiddle() {
        // Pages are 300 wide and 20 apart, centred in 1000 x 400, so they start at x = 30, 350 and
        // 670, and y = 100. The taps land 10 units inside each button's corner.
        for (const int x : {40, 360, 680}) Tap({x, 110}), Step(30);
        return TakeNotes();
    }

    bool IsDotLit(int page) const {
        return pager->FindChild("Indicators")->GetChildren()[page]->FindChild("Current")->IsVisible();
    }

    std::shared_ptr<SwipePager> pager = layer->Add<SwipePager>();
};

TEST_F(Pager, TurnsOnlyPastAFifthOfTheScreenAndNeverPastTheEnds) {
    // The steps build on each other. The row starts at 350 for the first page and moves 320 per
    // page, to 30 and -290. Swipes of 204 and 205 lie on either side of the limit; a fifth of the
    // pager's own width would be 200, and 204 would already turn the page.
    const struct {
        float swipe;
        const char* page;
        float rowX;
    } steps[] = {{300, "one", 350},     {-204, "one", 350},    {-205, "two", 30},
                 {-400, "three", -290}, {-300, "three", -290}, {205, "two", 30}};
    for (const auto& step : steps) {
        Swipe(step.swipe);
        EXPECT_EQ(pager->FindChild("Pages")->GetX(), step.rowX) << step.swipe;
        EXPECT_EQ(PageInTheMiddle(), step.page) << step.swipe;
    }
    EXPECT_TRUE(IsDotLit(1));
    EXPECT_FALSE(IsDotLit(0) || IsDotLit(2));
}

TEST_F(Pager, IgnoresTouchesWhileItSlides) {
    // Steps no frames after the release, so the second swipe falls into the slide. Were it
    // accepted, page three would be in the middle.
    Swipe(-300, 0);
    Swipe(-300);
    EXPECT_EQ(PageInTheMiddle(), "two");
}

TEST_F(Pager, MayBeClearedOrDestroyedInMidSlide) {
    Swipe(-300, 2);
    pager->ClearPages();
    // A swipe over no pages must do nothing, and the refilled pager must begin at its first page
    // again.
    Swipe(-300);
    Fill();
    EXPECT_EQ(PageInTheMiddle(), "one");

    Swipe(-300, 2);
    const WeakElement watch = pager;
    std::exchange(pager, nullptr)->SetParent(nullptr);
    Step(30);
    // The running slide must not keep the pager alive once its parent and the fixture have let go.
    EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace engine
