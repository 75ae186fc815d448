/*
 * Opens the level's panels, popups and award dialogs in a running game and checks their layout,
 * wording, order and answers to touch, keys and controller. Open shows a popup, Note records an
 * event under a word, and TakeNotes hands back the words gathered since it was last called, so
 * many tests are a series of inputs followed by the words they must have produced. Positions are
 * on a virtual screen of 1280 by 720 unless a test calls SetUpResolution, and the tests that do so
 * set 1280 by 720 again at their end. Elements added straight to the layer are detached once
 * checked, so that later searches do not meet them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/time_span.hpp"
#include "engine/content/content_format.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/entities/controls/control_helpers.hpp"
#include "game/entities/controls/controls_footprint.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/achievements/achievement_definition.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/dialogs/car_entry_dialog.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/dialogs/info_record_dialog.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"
#include "game/screens/dialogs/pack_unlocked_dialog.hpp"
#include "game/screens/dialogs/picture_help_dialog.hpp"
#include "game/screens/dialogs/rank_up_dialog.hpp"
#include "game/screens/dialogs/showcase_dialog.hpp"
#include "game/screens/dialogs/two_picture_help_dialog.hpp"
#include "game/screens/hints/control_hint_popup.hpp"
#include "game/screens/hints/extra_hint_popup.hpp"
#include "game/screens/hints/lives_hint_popup.hpp"
#include "game/screens/level/ghost_marker.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/screens/level/level_overlay_screen.hpp"
#include "game/screens/level/notice_panel.hpp"
#include "game/screens/level/out_of_lives_popup.hpp"
#include "game/screens/level/pause_screen.hpp"
#include "game/screens/level/stage_row.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/screens/results/level_results_popup.hpp"
#include "game/screens/results/rate_prompt_popup.hpp"
#include "game/screens/tiled_strip.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "popup_fixture.hpp"

namespace game {
namespace {

using LevelPopups = PopupFixture;

TEST_F(LevelPopups, TheLivesRowFollowsTheLivesAndTheExtra) {
    // Each case gives the lives and the extra, then the hearts and the button expected. With the
    // extra, one heart fewer is drawn: 4 lives give 3 hearts, and 0 lives stay at 0. No more than
    // 8 hearts are drawn, even for 11 lives. The button shows at 4 lives but not at 5, and at 0
    // lives it depends on the extra.
    const struct {
        int lives;
        bool extra;
        int hearts;
        bool button;
    } cases[] = {{0, false, 0, false}, {0, true, 0, true},   {4, false, 4, true},
                 {4, true, 3, true},   {5, false, 5, false}, {11, false, 8, false}};
    LevelPlayState run;
    for (const auto& c : cases) {
        GameManager::Instance->SetExtraUnlocked(c.extra);
        const auto panel =
            layer->Add<InLevelPanel>([&] { return c.lives; }, run, false, [] { return Vector2(); });
        panel->Refresh();
        // ExtraLife and MoreLives do not begin with "Life", so they are not counted among the
        // hearts.
        const auto hearts =
            playtest::FindAll(*panel, [](const UiElement& e) { return e.GetName().starts_with("Life"); });
        EXPECT_EQ(std::ssize(hearts), c.hearts) << c.lives;
        EXPECT_EQ(Shows("ExtraLife"), c.extra);
        EXPECT_EQ(Shows("MoreLives"), c.button) << c.lives;
        // Without this the next round's Shows could find the elements of this panel.
        panel->Detach();
    }
}

TEST_F(LevelPopups, ANewBarTakesTheOldOnesPlaceAndItsLives) {
    LevelPlayState run;
    const auto panel = layer->Add<InLevelPanel>([] { return 3; }, run, false, [] { return Vector2(); });
    panel->Refresh();
    UiElement& old = panel->GetBar();
    // Counted before the swap, because the children move over to the new bar.
    const std::size_t children = old.GetChildren().size();
    ASSERT_GT(children, 0u);
    const auto bar = std::make_shared<UiElement>("OtherBar");
    bar->SetSize(old.GetSize());
    panel->SetBar(bar);
    EXPECT_EQ(&panel->GetBar(), bar.get());
    EXPECT_EQ(bar->GetParent(), panel.get());
    EXPECT_EQ(bar->GetChildren().size(), children);
    // The new bar has to take the first place among the panel's children, ahead of the parts that
    // do not belong to the bar.
    EXPECT_EQ(panel->GetChildren().front(), bar);
    panel->Refresh();
    // Refresh must work on the new bar and no longer on the old one: three lives, three visible
    // hearts inside it.
    EXPECT_EQ(
        std::ssize(playtest::FindAll(
            *bar, [](const UiElement& e) { return e.GetName().starts_with("Life") && e.IsSelfVisible(); })),
        3);
    panel->Detach();
}

TEST_F(LevelPopups, TheCountersFollowPickupsAndTheWallet) {
    LevelPlayState run;
    run.SetPickupsTotal(12);
    run.SetPickupsLeft(12);
    const auto panel = layer->Add<InLevelPanel>([] { return 5; }, run, false, [] { return Vector2(); });
    run.SetPickupsLeft(2);
    // 12 in all less 2 left makes 10. There is no Refresh in this test, so the panel has to follow
    // the change by itself.
    EXPECT_TRUE(Shows("10 / 12"));
    Wallet::Instance->AddPrimary(1234);
    // Compared with the wallet's own text, so the balance before the addition does not matter.
    EXPECT_TRUE(Shows(Wallet::Instance->GetPrimaryText()));
    panel->Detach();
}

TEST_F(LevelPopups, TheGhostMarkerShowsOnlyBeyondTheEdge) {
    const auto marker = layer->Add<GhostMarker>("Éléonore-Françoise");
    // Offsets count from the middle of the screen, so the right edge lies 640 away. With 80 as the
    // second argument the marker stays hidden for 40 more: at 680 it is hidden, at 681 it shows.
    marker->PointAt({640 + 40, 0}, 80);
    EXPECT_FALSE(marker->IsVisible());
    marker->PointAt({640 + 41, 5000}, 80);
    ASSERT_TRUE(marker->IsVisible());
    // The offset of 5000 downwards lies far below the screen, yet the arrow stops with its right
    // and bottom edges on the screen's.
    EXPECT_EQ(marker->FindChild("Arrow")->GetRight(), 1280);
    EXPECT_EQ(marker->FindChild("Arrow")->GetBottom(), 720);
    // The name is cut after twelve characters, the hyphen counted: the "a" is still there and the
    // "n" after it is not.
    EXPECT_TRUE(marker->FindChild("Name")->GetDisplayedText().starts_with("Éléonore-Fra"));
    EXPECT_FALSE(marker->FindChild("Name")->GetDisplayedText().starts_with("Éléonore-Fran"));
    // The name rides on its plate, which stays on the screen left of the arrow that points right.
    const UiElement& plate = *marker->FindChild("NamePlate");
    const UiElement& arrow = *marker->FindChild("Arrow");
    EXPECT_EQ(marker->FindChild("Name")->GetParent(), &plate);
    // The plate ends where the arrow's unturned box begins, worked out from the arrow's centre and
    // half its width.
    EXPECT_EQ(plate.GetRight(), arrow.GetCentre().x - arrow.GetWidth() / 2);
    EXPECT_LE(plate.GetBottom(), 720);
}

TEST_F(LevelPopups, TheGhostMarkerStandsOnTheNearestPointOfTheEdge) {
    const auto marker = layer->Add<GhostMarker>("Learner Bot");
    const UiElement& arrow = *marker->FindChild("Arrow");
    const UiElement& plate = *marker->FindChild("NamePlate");
    const float w = arrow.GetWidth();
    const float h = arrow.GetHeight();
    // Each case gives the offset from the middle at (640, 360), then the arrow's centre and its
    // turn. The centre is the middle plus the offset, held back by half the arrow's size so that
    // it stays whole: (200, -500) gives x = 840, while y would be -140 and stops at h / 2. At 0
    // degrees the arrow points down, so the bottom edge needs no turn, the left one 90, the top
    // one 180 and the right one -90. In the corners here the side edge decides the angle.
    const struct {
        Vector2 offset;
        Vector2 centre;
        float degrees;
    } cases[] = {
        // Level with the middle of the screen on the right, where the throttle stands.
        {{900, 0}, {1280 - w / 2, 360}, -90},
        {{-900, 100}, {w / 2, 460}, 90},
        {{200, -500}, {840, h / 2}, 180},
        {{-300, 500}, {340, 720 - h / 2}, 0},
        // Far beyond a corner it stays in the corner.
        {{5000, 5000}, {1280 - w / 2, 720 - h / 2}, -90},
        {{-5000, -5000}, {w / 2, h / 2}, 90},
    };
    for (const auto& c : cases) {
        const std::string where = fmt::format("{} {}", c.offset.x, c.offset.y);
        marker->PointAt(c.offset, 80);
        ASSERT_TRUE(marker->IsVisible()) << where;
        EXPECT_EQ(arrow.GetCentre(), c.centre) << where;
        EXPECT_EQ(arrow.GetRotationDegrees(), c.degrees) << where;
        EXPECT_GE(plate.GetX(), 0) << where;
        EXPECT_LE(plate.GetRight(), 1280) << where;
    }
}

TEST_F(LevelPopups, ThePauseScreenAnswersEveryDevice) {
    GameManager::Instance->GetLevelData().captions = {{"One"}, {"Two"}};
    const auto screen = Open(std::make_shared<PauseScreen>());
    // Steps count from zero: with step 1 current, row 0 is done and row 1 is the current one.
    screen->SetSteps(1, 5);
    EXPECT_EQ(screen->GetRows()[0]->GetState(), StageRowState::Done);
    EXPECT_EQ(screen->GetRows()[1]->GetState(), StageRowState::Current);

    Note(screen->MenuRequested, "menu");
    Note(screen->RetryRequested, "retry");
    Note(screen->ResumeRequested, "resume");
    // Back means the same as Resume, so four taps give "resume" twice.
    for (const char* button : {"Menu", "Retry", "Resume", "Back"}) Tap(button);
    EXPECT_EQ(TakeNotes(), "menu retry resume resume");
    HitKey(PauseScreen::kPauseKey);
    HitKey(Keys::Escape);
    EXPECT_EQ(TakeNotes(), "resume resume");
    PlugInController();
    // The focus starts on Resume, so A resumes at once. Left moves it to Retry for the second A,
    // and Start resumes whatever has the focus.
    for (const Buttons button : {Buttons::A, Buttons::DPadLeft, Buttons::A, Buttons::Start})
        HitButton(button);
    EXPECT_EQ(TakeNotes(), "resume retry resume");
}

TEST_F(LevelPopups, NoticesWaitForLeaveAndGoOldestFirst) {
    bool allowed = false;
    const auto panel = layer->Add<NoticePanel>([&] { return allowed; });
    // Enqueue waits until the callback gives leave, while ShowNow does not ask. Although it was
    // handed in second, "first" is therefore the one on screen until allowed turns true.
    panel->Enqueue({"", "queued", TimeSpan::FromSeconds(1)});
    panel->ShowNow({"", "first", TimeSpan::FromSeconds(60)});
    Wait(500);
    EXPECT_FALSE(Shows("queued"));
    allowed = true;
    Step();
    // Two strips of 60 with a gap of 10 between them.
    EXPECT_EQ(panel->GetHeight(), 130);
    Wait(3200);
    // The one-second timer that came with "queued" removes the oldest strip, so "first" goes long
    // before its own 60 seconds are over.
    EXPECT_FALSE(Shows("first"));
    EXPECT_TRUE(Shows("queued"));
    EXPECT_EQ(panel->GetHeight(), 60);
    panel->Detach();
}

TEST_F(LevelPopups, NoticesStackSeventyApartAndCloseUpOnceTheOldestHasFaded) {
    const auto panel = layer->Add<NoticePanel>([] { return true; });
    EXPECT_EQ(panel->GetY(), 80);
    EXPECT_EQ(panel->GetRight(), 1280);
    for (const char* text : {"a", "b", "c"}) panel->ShowNow({"", text, TimeSpan::FromSeconds(10)});
    panel->ShowNow({"", "d", TimeSpan::FromSeconds(1)});
    const auto tops = [&] {
        std::vector<float> ys;
        for (const UiElementPtr& strip : panel->GetChildren()) ys.push_back(strip->GetY());
        return ys;
    };
    EXPECT_EQ(tops(), (std::vector<float>{0, 70, 140, 210}));
    // Strips are 60 high and 70 apart, so n of them take 70n - 10: four take 270, and the three
    // left later take 200.
    EXPECT_EQ(panel->GetHeight(), 270);
    // Without an icon the text starts 25 from the strip's left edge.
    EXPECT_EQ(panel->GetChildren().front()->GetChildren().back()->GetX(), 25);

    // The first timer to run out takes the oldest strip, whichever notice it came with.
    Wait(1100);
    // The second that came with "d" is over and "a" has begun to fade. It stays a child while it
    // fades, so the count is still four and nothing has moved up.
    EXPECT_EQ(panel->GetChildren().size(), 4u);
    EXPECT_LT(panel->GetChildren().front()->GetOpacity(), 1);
    EXPECT_TRUE(Shows("d"));
    Wait(2000);
    EXPECT_FALSE(Shows("a"));
    EXPECT_EQ(tops(), (std::vector<float>{0, 70, 140}));
    EXPECT_EQ(panel->GetHeight(), 200);
    // The three timers of ten seconds run out in this time, one for each strip that is left, "d"
    // included.
    Wait(12'000);
    EXPECT_TRUE(panel->GetChildren().empty());
    EXPECT_EQ(panel->GetHeight(), 0);
    panel->Detach();
}

TEST_F(LevelPopups, ANoticeNeverLiesOverOneThatIsFading) {
    const auto panel = layer->Add<NoticePanel>([] { return true; });
    const auto strips = [&] { return panel->GetChildren(); };
    panel->ShowNow({"", "old", TimeSpan::FromSeconds(1)});
    // The timer ends after one second, which leaves the strip half a second into its fade.
    Wait(1500);  // fading
    panel->ShowNow({"", "new", TimeSpan::FromSeconds(10)});
    ASSERT_EQ(strips().size(), 2u);
    // The new strip goes below the fading one instead of taking its place, and moves up to 0 once
    // that one is gone.
    EXPECT_EQ(strips()[1]->GetY(), 70);
    EXPECT_EQ(panel->GetHeight(), 130);
    Wait(2000);
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_EQ(strips()[0]->GetY(), 0);
    EXPECT_EQ(panel->GetHeight(), 60);

    // Two fading strips above two that stay: the two that stay close up only as far as the fading leave room.
    panel->ShowNow({"", "b", TimeSpan::FromSeconds(8)});
    for (const char* text : {"c", "d"}) panel->ShowNow({"", text, TimeSpan::FromSeconds(20)});
    // By the waits above, "new" came at 1.5 s for ten seconds and "b" at 3.5 s for eight, so both
    // timers end at 11.5 s. This wait leads to 12 s, in the middle of both fades.
    Wait(8500);  // "new" and "b" fade together
    ASSERT_EQ(strips().size(), 4u);
    panel->ShowNow({"", "e", TimeSpan::FromSeconds(20)});
    // Looks every 20 ms for four seconds, so that strips are also caught while they move. A
    // distance below 70 at any of these moments would mean that one closes up too early.
    for (int frame = 0; frame < 200; ++frame) {
        Wait(20);
        // A copy taken anew each time, since the number of strips falls as the faded ones are
        // removed.
        const auto now = strips();
        for (std::size_t i = 1; i < now.size(); ++i)
            ASSERT_GE(now[i]->GetY(), now[i - 1]->GetY() + 70) << frame << " " << i;
    }
    panel->Detach();
}

TEST_F(LevelPopups, TheFootprintOfTheBarAndTheCaptionIsWhereTheyAreLaidOut) {
    using Box = ControlsFootprint::Box;
    // From the virtual screen to the level's units.
    const auto boxOf = [](const UiElement& element) {
        const Vector2 topLeft = element.ToGlobal(0, 0) / ControlScale();
        const Vector2 bottomRight = element.ToGlobal(element.GetSize()) / ControlScale();
        return Box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    };
    const auto expectNear = [](const Box& laidOut, const Box& expected, const std::string& what) {
        // Half a unit either way allows for the rounding between screen pixels and the level's
        // units.
        for (const auto& [got, wanted] : {std::pair{laidOut.left, expected.left},
                                          {laidOut.top, expected.top},
                                          {laidOut.right, expected.right},
                                          {laidOut.bottom, expected.bottom}})
            EXPECT_NEAR(got, wanted, 0.5f) << what;
    };
    const auto within = [](const Box& inner, const Box& outer) {
        return inner.left >= outer.left - 0.5f && inner.top >= outer.top - 0.5f &&
               inner.right <= outer.right + 0.5f && inner.bottom <= outer.bottom + 0.5f;
    };
    std::vector<std::pair<Point, const ControlsFootprint*>> pictures;
    // Taken by reference, so that the stored pointers lead to the elements of the table and not to
    // a loop copy.
    for (const ControlsFootprint& footprint : kControlsFootprints)
        pictures.emplace_back(Point{footprint.pictureWidth, footprint.pictureHeight}, &footprint);
    // Wider pictures lay out as the one of 1280 pixels with their shape.
    pictures.emplace_back(Point{1920, 1080}, &kControlsFootprints.back());

    LevelPlayState run;
    GameManager::Instance->GetLevelData().captions = {{"Park in the marked bay", 1000}};
    for (const auto& [picture, footprint] : pictures) {
        const std::string where = fmt::format(" at {}x{}", picture.x, picture.y);
        MainGame::SetUpResolution(picture.x, picture.y);
        // The layer has to take on the new screen size before anything is added, or the panel
        // would be laid out for the picture before.
        layer->SetSize(ScreenSize());
        for (const bool race : {false, true}) {
            const auto panel =
                layer->Add<InLevelPanel>([] { return 5; }, run, race, [] { return Vector2(); });
            panel->Refresh();
            expectNear(boxOf(panel->GetBar()), footprint->topBar, "bar" + where);
            expectNear(boxOf(panel->GetPauseButton()), footprint->pauseButton, "pause" + where);
            // Nothing else of the bar reaches further into the level.
            for (const UiElementPtr& part : playtest::FindAll(*panel, [&](const UiElement& e) {
                     return &e != panel.get() && e.GetName() != "GhostMarker";
                 })) {
                EXPECT_TRUE(std::ranges::any_of(footprint->GetTopBoxes(),
                                                [&](const Box& box) { return within(boxOf(*part), box); }))
                    << part->GetName() << (race ? " in a race" : "") << where;
            }
            panel->Detach();
        }

        const auto notices = layer->Add<NoticePanel>([] { return true; });
        // Shows the caption set in the level data above, by its index 0.
        notices->ShowNow(LevelMessage::ForCaption(0));
        Step();
        ASSERT_EQ(notices->GetChildren().size(), 1u);
        expectNear(boxOf(*notices->GetChildren().front()), footprint->caption, "caption" + where);
        notices->Detach();
        notices->SetParent(nullptr);
    }
    MainGame::SetUpResolution(1280, 720);
}

TEST_F(LevelPopups, TheCrashOverlayPlaysAgainAfterItWasStopped) {
    const auto overlay = layer->Add<LevelOverlayScreen>();
    Note(overlay->Finished, "finished");
    overlay->Play();
    Step(5);
    overlay->DisposeContent();
    // As long as the second play gets below, so the silence here comes from the stop and not from
    // too short a wait.
    Wait(3000);
    EXPECT_EQ(TakeNotes(), "");
    // DisposeContent has thrown away what the first Play set up, so this call must build it again
    // and run to its end.
    overlay->Play();
    Wait(3000);
    EXPECT_EQ(TakeNotes(), "finished");
}

TEST_F(LevelPopups, OutOfLivesReportsEachWayOn) {
    const auto popup = Open(std::make_shared<OutOfLivesPopup>());
    Note(popup->MenuRequested, "menu");
    Note(popup->CentrePressed, "skip");
    Note(popup->RetryRequested, "retry");
    Note(popup->ItemButtonPressed, "three");
    Note(popup->ImageButtonPressed, "last");
    EXPECT_FALSE(Shows("Video"));
    // Each button raises an event of its own, and "Skip level" is the one that raises
    // CentrePressed.
    for (const char* button : {"Menu", "Skip level", "Retry", "ThreeLives", "LastLife"}) Tap(button);
    EXPECT_EQ(TakeNotes(), "menu skip retry three last");
    PlugInController();
    // The focus starts on Retry and Up leads to LastLife. B stands for the menu wherever the focus
    // is.
    for (const Buttons button : {Buttons::A, Buttons::DPadUp, Buttons::A, Buttons::B}) HitButton(button);
    EXPECT_EQ(TakeNotes(), "retry last menu");
}

TEST_F(LevelPopups, OutOfLivesStandsItsUpperButtonsByTheLowerOnesEdges) {
    // The second shape is much wider, which leaves a lower virtual screen and less room between
    // the message and the buttons.
    for (const Point picture : {Point{1280, 720}, Point{2560, 1080}}) {
        MainGame::SetUpResolution(picture.x, picture.y);
        const auto popup = Open(std::make_shared<OutOfLivesPopup>());
        const std::string where = fmt::format(" at {}x{}", picture.x, picture.y);
        const UiElement& menu = *popup->FindChild("Menu");
        const UiElement& skip = *popup->FindChild("SkipLevel");
        // Each upper button is centred on the middle of the gap to the right of a lower one: with
        // a gap of 10, that is 5 beyond the lower button's right edge.
        EXPECT_EQ(popup->FindChild("ThreeLives")->GetCentreX(),
                  menu.GetRight() + OutOfLivesPopup::ButtonGap / 2)
            << where;
        EXPECT_EQ(popup->FindChild("LastLife")->GetCentreX(),
                  skip.GetRight() + OutOfLivesPopup::ButtonGap / 2)
            << where;
        EXPECT_EQ(OutOfLivesPopup::ButtonGap, 10);

        const auto& message = dynamic_cast<const Label&>(*playtest::Find(
            "That was one bump too many. Carry on from where you are, or start the level again."));
        EXPECT_EQ(message.GetSize(), Vector2(800, 100)) << where;
        EXPECT_EQ(message.GetY(), playtest::Find("Out of lives!")->GetBottom() + 20) << where;
        // Each caption is wrapped at 200 and stands on a line 58 above the button's middle; on a low screen
        // it shrinks rather than reach over the message.
        for (const char* text : {"Get three more lives", "Buy endless lives and carry on"}) {
            const UiElement& caption = *playtest::Find(text);
            const UiElement& button = *caption.GetParent();
            // The caption wraps at 200; the 2 more allow for rounding.
            EXPECT_LE(caption.GetWidth(), 202) << text << where;
            EXPECT_EQ(caption.GetBottom(), button.GetHeight() / 2 - 58) << text << where;
            EXPECT_EQ(caption.GetCentreX(), button.GetWidth() / 2) << text << where;
            // The caption's position is relative to its button, so the button's own is added
            // before comparing it with the message.
            EXPECT_GE(button.GetY() + caption.GetY(), message.GetBottom()) << text << where;
        }
        // Checks both directions: at 1280 by 720 the long caption is more than 64 high, and at the
        // wide shape it must have shrunk to 64 or less.
        EXPECT_EQ(playtest::Find("Buy endless lives and carry on")->GetHeight() > 64, picture.y == 720)
            << "three lines where there is room" << where;
        EngineServices::UiHost->Close(popup);
    }
    MainGame::SetUpResolution(1280, 720);
}

TEST_F(LevelPopups, TheResultsAreRevealedOnceAndBackWorksMeanwhile) {
    const auto popup = std::make_shared<LevelResultsPopup>();
    popup->SetFigures({.levelValue = 1500, .total = 1500, .grade = 4});
    Note(popup->RevealFinished, "revealed");
    Note(popup->ButtonPressed, "pressed");
    Note(popup->MenuRequested, "menu");
    Note(popup->NextLevelRequested, "next");
    Open(popup);
    // Pressed while the figures are still being revealed: Back must work already, and the reveal
    // has to run on to its end afterwards.
    HitKey(Keys::Escape);
    EXPECT_EQ(TakeNotes(), "pressed menu");
    Wait(1100);
    EXPECT_EQ(TakeNotes(), "revealed");
    EXPECT_EQ(playtest::Find("Total")->GetParent()->GetY(), 324);
    // The daily bonus was not among the figures set, and the button for the next level waits for
    // ShowButtons.
    EXPECT_FALSE(Shows("Daily bonus") || Shows("Next level"));

    EngineServices::UiHost->Close(popup);
    // The second opening must not reveal again. "revealed" is missing from the notes below,
    // although two seconds pass.
    Open(popup)->ShowButtons();
    Wait(2000);
    PlugInController();
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "pressed next");
}

// The figures are chosen to add up: 120,000 + 3,500 + 25,000 is 148,500, and less 12,350, 18,525
// and 24,700 that leaves 92,925.
TEST_F(LevelPopups, ResultLinesKeepClearOfTheStampAndAddUp) {
    const auto popup = std::make_shared<LevelResultsPopup>();
    // So many coins make the longest caption that the sheet can get.
    popup->SetFigures({120'000, 3500, 25'000, {12'350, 18'525, 24'700}, 92'925, 987'654, 987'654, 5, true});
    Open(popup)->ShowButtons();
    Wait(3000);
    const auto& stamp = dynamic_cast<const ImageElement&>(*playtest::Find("Stamp"));
    ASSERT_TRUE(stamp.IsVisible());
    // Where its ink begins; the picture's transparent border may lie over a caption.
    const float ink = static_cast<float>(stamp.GetRegion()->GetSourceRectangle().width);
    // Half the scaled ink lies to each side of the centre: ink 200 wide at a scale of 0.5 begins
    // 50 left of it.
    const float stampLeft = stamp.GetCentreX() - ink / 2 * stamp.GetScale();
    int rows = 0;
    for (const UiElementPtr& row : stamp.GetParent()->GetChildren()) {
        if (row->GetName() != "Row" && row->GetName() != "Total") continue;
        ++rows;
        // A row's first child is its caption, the second its coin and the last its amount. Here
        // the caption is what must end before the stamp.
        EXPECT_LT(row->GetChildren().front()->GetRight(), stampLeft) << rows;
    }
    // Guards the loop above, which would also pass if it found no rows at all.
    EXPECT_EQ(rows, 7);

    // A deduction stands as its amount, in the colour of a loss; each row's coin stands at the same place.
    const UiElement& dents = *playtest::Find("Dents")->GetParent();
    const auto& amount = dynamic_cast<const Label&>(*dents.GetChildren().back());
    EXPECT_EQ(amount.GetText(), "18,525");
    EXPECT_EQ(amount.GetColor(), Color(236, 102, 111));
    const UiElement& coin = *dents.GetChildren().at(1);
    EXPECT_EQ(coin.GetX(), 449);
    EXPECT_EQ(coin.GetCentreY(), dents.GetChildren().front()->GetCentreY());
    // The colour alone marks the loss, so the amount must not carry a minus sign as well.
    EXPECT_FALSE(Shows("-18,525"));
}

TEST_F(LevelPopups, AwardsComeInOrderAndIgnoreImpatience) {
    const auto popup = std::make_shared<AwardQueuePopup>("Awards");
    Note(popup->Closed, "closed");
    // Added as achievement, showcase, rank, but expected below as rank, showcase, achievement: the
    // queue does not show them in the order of adding.
    popup->AddAchievement(ProfileRoot::Achievements().GetAchievements().front());
    popup->AddShowcase();
    popup->AddRankChange(ProfileRoot::Ranks().GetRanks()[0], ProfileRoot::Ranks().GetRanks()[1]);
    PlugInController();
    Open(popup);
    Wait(400);
    HitKey(Keys::Escape);  // the badge is still changing
    for (const char* title : {"You have been promoted!", "Races unlocked!", "Achievement unlocked!"}) {
        Wait(1500);
        ASSERT_TRUE(Shows(title)) << title;
        EXPECT_EQ(TakeNotes(), "");
        // The first press closes this dialog. The second press and Escape arrive while the next
        // one is on its way in and must not close that one unseen, which the next round's title
        // check would notice.
        HitButton(Buttons::A);
        HitButton(Buttons::A);
        HitKey(Keys::Escape);
    }
    Wait(1000);
    // One single report, after the last award and not after each.
    EXPECT_EQ(TakeNotes(), "closed");
    EngineServices::UiHost->Close(popup);

    Open(popup);
    // Input is off while a dialog slides in. Closing the popup in the middle of that must turn it
    // on again, or the game would stay deaf.
    EXPECT_FALSE(EngineServices::InputManager->IsEnabled());
    EngineServices::UiHost->Close(popup);
    EXPECT_TRUE(EngineServices::InputManager->IsEnabled());

    // With empty lists there is nothing to show, so opening has to report Closed by itself instead
    // of waiting for a button.
    popup->ResetLists();
    Open(popup);
    EXPECT_EQ(TakeNotes(), "closed");
}

TEST_F(LevelPopups, TheAchievementAndRankDialogsHaveNothingTurningBehindThemAndACarsNameStandsUnderTheTitle) {
    const auto& ranks = ProfileRoot::Ranks().GetRanks();
    const std::shared_ptr<MessageDialogBase> still[] = {
        std::make_shared<InfoRecordDialog>(ProfileRoot::Achievements().GetAchievements().front()),
        std::make_shared<RankUpDialog>(ranks[0], ranks[1], TimeSpan::FromMilliseconds(200))};
    for (const auto& dialog : still) {
        Open(dialog);
        // Long enough for the dialogs' own movements to end, so that an element still turned would
        // be part of the background.
        Wait(2000);
        const auto turned = playtest::FindAll(
            *dialog, [](const UiElement& element) { return element.GetRotationDegrees() != 0; });
        EXPECT_TRUE(turned.empty()) << dialog->GetName();
        EngineServices::UiHost->Close(dialog);
    }

    const CarCatalogEntry& car = *ProfileRoot::Cars().GetEntries().at(3);
    const auto dialog = Open(std::make_shared<CarEntryDialog>(car));
    const auto names = playtest::FindAll(
        *dialog, [&](const UiElement& element) { return element.GetDisplayedText() == car.GetName(); });
    // Exactly one element shows the name, so it is not repeated elsewhere in the dialog.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front()->GetY(), dialog->GetTitle().GetBottom() + 30);
    // The car as it drives, under its name.
    const UiElementPtr picture = dialog->FindChild("CarPicture");
    ASSERT_TRUE(picture);
    // The size of the car's source rectangle: the picture must stand unscaled, as large as in the
    // level.
    const Rectangle drawn = GameManager::Instance->GetObjectTemplates().TryGet(car.GetId())->GetSourceRect();
    EXPECT_EQ(picture->GetSize(), Vector2(static_cast<float>(drawn.width), static_cast<float>(drawn.height)));
    EXPECT_EQ(picture->GetY(), names.front()->GetBottom());
    EXPECT_EQ(picture->GetCentre().x, dialog->GetWidth() / 2);
    EngineServices::UiHost->Close(dialog);
}

TEST_F(LevelPopups, ADialogsTitleButtonAndFrameCanBeReplacedInPlace) {
    const auto& ranks = ProfileRoot::Ranks().GetRanks();
    const auto dialog = std::make_shared<RankUpDialog>(ranks[0], ranks[1], TimeSpan::FromMilliseconds(200));
    Note(dialog->Done, "done");

    const auto title = std::make_shared<FittedLabel>("Rank up", TopLeft(0, 0), TextStyle{UiStyle::TitleFont});
    // Read before the exchange. The new title is made at (0, 0), so finding it at this position
    // proves that SetTitle carried the place over.
    const Vector2 titleAt = dialog->GetTitle().GetPosition();
    UiElement* titleParent = dialog->GetTitle().GetParent();
    dialog->SetTitle(title);
    EXPECT_EQ(&dialog->GetTitle(), title.get());
    EXPECT_EQ(title->GetParent(), titleParent);
    EXPECT_EQ(title->GetPosition(), titleAt);

    // This shared pointer keeps the old button alive after its removal, so that it can still be
    // clicked below. That click must no longer raise Done.
    const auto old = std::dynamic_pointer_cast<TextButton>(dialog->FindChild("OK"));
    ASSERT_TRUE(old);
    const auto button = UiStyle::CreateGreenTextButton("OK", UiStyle::TitleFont, "Other");
    dialog->SetMainButton(button);
    EXPECT_EQ(&dialog->GetMainButton(), button.get());
    EXPECT_FALSE(old->GetParent());
    old->PerformClick();
    EXPECT_EQ(TakeNotes(), "");
    button->PerformClick();
    EXPECT_EQ(TakeNotes(), "done");

    const auto frame = std::make_shared<UiElement>("OtherFrame");
    dialog->SetFrame(frame);
    EXPECT_EQ(&dialog->GetFrame(), frame.get());
    EXPECT_EQ(frame->GetParent(), dialog.get());

    const auto second = std::make_shared<UiElement>("Second");
    dialog->SetSecondControl(second);
    EXPECT_EQ(dialog->GetSecondControl(), second.get());
}

TEST_F(LevelPopups, QueuedAwardsWaitOffTheRightEdgeAndSlideThroughTheMiddle) {
    const auto popup = std::make_shared<AwardQueuePopup>("Awards");
    const FreeLevelPack first("First", 61, 120);
    const FreeLevelPack second("Second", 121, 180);
    popup->AddPack(first);
    popup->AddPack(second);
    // No frame passes between this and the wait below, so the positions are read at the very start
    // of the slide.
    EngineServices::UiHost->Show(popup);
    const float width = ScreenSize().x;
    std::vector<UiElementPtr> dialogs;
    // Picks out the dialogs, as the popup may have children of other kinds.
    std::ranges::copy_if(popup->GetChildren(), std::back_inserter(dialogs), [](const UiElementPtr& e) {
        return dynamic_cast<const MessageDialogBase*>(e.get()) != nullptr;
    });
    ASSERT_EQ(dialogs.size(), 2u);
    // The one on its way in has been brought to the front.
    const UiElementPtr current = dialogs[1];
    const UiElementPtr queued = dialogs[0];
    ASSERT_EQ(current.get(), popup->GetCurrent());
    // The first starts in from the right edge at once; the next waits, hidden, a little beyond it.
    EXPECT_EQ(current->GetX(), width);
    EXPECT_FALSE(queued->IsSelfVisible());
    // 100 beyond the right edge; the one that is finished ends up as far beyond the left edge.
    EXPECT_EQ(queued->GetX(), width + 100);
    EXPECT_EQ(queued->GetCentreY(), std::floor(ScreenSize().y / 2));

    Wait(300);
    // The dialog's middle on the screen's: with a width of 1280 and a dialog of 600 it rests at
    // 640 - 300 = 340.
    const float rest = std::floor(width / 2) - current->GetWidth() / 2;
    EXPECT_EQ(current->GetX(), rest);
    EXPECT_TRUE(EngineServices::InputManager->IsEnabled());
    Tap("OK");
    Wait(100);
    // With input off during the slide, a second tap cannot answer the dialog that follows.
    EXPECT_FALSE(EngineServices::InputManager->IsEnabled()) << "while it slides out";
    EXPECT_LT(current->GetX(), rest);
    Wait(200);
    EXPECT_EQ(current->GetX(), -current->GetWidth() - 100);
    EXPECT_FALSE(current->IsSelfVisible());
    // The finished dialog is hidden and stays a child of the popup; GetCurrent has already moved
    // on to the next.
    EXPECT_EQ(current->GetParent(), popup.get());
    EXPECT_EQ(popup->GetCurrent(), queued.get());
    EngineServices::UiHost->Close(popup);
}

TEST_F(LevelPopups, TheShowcaseStandsAroundWhereItsPictureFirstStood) {
    const auto dialog = layer->Add<ShowcaseDialog>();
    Step();
    const Vector2 screen = ScreenSize();
    EXPECT_EQ(dialog->GetSize(), screen);
    const UiElementPtr centreFound = dialog->FindChild("ShowcaseCentre");
    ASSERT_NE(centreFound, nullptr);
    const UiElement& centre = *centreFound;
    // The picture stands 35 above the middle of the screen, whereas the title, the text and the
    // side pictures are placed by the spot it would have without that rise.
    EXPECT_EQ(centre.GetCentre(), Vector2(screen.x / 2, screen.y / 2 - 35));
    // Where the picture stood before it rose.
    const float top = screen.y / 2 - centre.GetHeight() / 2;
    const float bottom = top + centre.GetHeight();
    EXPECT_EQ(dialog->GetTitle().GetY(), top - 125);
    EXPECT_EQ(dialog->GetTitle().GetCentreX(), screen.x / 2);
    EXPECT_EQ(dialog->GetTitle().GetColor(), Color::Orange);
    const UiElement& text = *playtest::Find(
        "Beat other drivers to the bay and win gems. You will find the races in the main menu.");
    EXPECT_EQ(text.GetBottom(), bottom + 60);
    EXPECT_EQ(text.GetCentreX(), screen.x / 2);
    const UiElementPtr leftFound = dialog->FindChild("ShowcaseLeft");
    ASSERT_NE(leftFound, nullptr);
    const UiElement& left = *leftFound;
    const UiElementPtr rightFound = dialog->FindChild("ShowcaseRight");
    ASSERT_NE(rightFound, nullptr);
    const UiElement& right = *rightFound;
    // A gap of 10 less 30 of overlap: the left picture reaches 20 into the centre one, and the
    // right one does the same from its side.
    EXPECT_EQ(left.GetRight(), centre.GetX() - 10 + 30);
    EXPECT_EQ(right.GetX(), centre.GetRight() + 10 - 30);
    EXPECT_EQ(left.GetY(), top);
    EXPECT_EQ(right.GetY(), top);
    EXPECT_EQ(dialog->GetMainButton().GetBottom(), screen.y - 11);
    EXPECT_EQ(dialog->GetFrame().GetOpacity(), 0);

    // Behind it all, the rays' picture at two and a half times its size, turning once in eight seconds.
    const auto rays = std::dynamic_pointer_cast<ImageElement>(dialog->GetChildren().front());
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->GetRegion(), EngineServices::TextureAtlasManager->GetRegion("rays_large"));
    EXPECT_EQ(rays->GetName(), "");
    EXPECT_EQ(rays->GetScale(), 2.5f);
    EXPECT_EQ(rays->GetOpacity(), 1);
    EXPECT_EQ(rays->GetCentre(), screen / 2);
    const float angle = rays->GetRotationDegrees();
    Wait(2000);
    // Two of the eight seconds are a quarter turn, so 90 degrees are expected on top of the angle
    // read before, give or take the length of a frame.
    EXPECT_NEAR(rays->GetRotationDegrees() - angle, 90, 1);
    dialog->SetParent(nullptr);
}

TEST_F(LevelPopups, APacksLevelsAreNamedInTheWordOfTheLanguage) {
    const FreeLevelPack pack("Sample", 231, 235);
    for (const auto& [language, word] : {std::pair{"en", "Levels"}, {"ja", "ステージ"}}) {
        LocalizationManager& localization = *EngineServices::LocalizationManager;
        // The strings are loaded before the dialog is built, so its caption is made from the new
        // language's word.
        localization.LoadStrings(format::strings::kPath, *localization.FindLanguage(language));
        const auto dialog = layer->Add<PackUnlockedDialog>(pack);
        ASSERT_TRUE(Shows(std::string(word) + " (231 - 235)")) << language;
        // The pack's picture stands below the title, and the range right under the picture.
        const UiElementPtr pictureFound = dialog->FindChild("PackPicture");
        ASSERT_NE(pictureFound, nullptr);
        const UiElement& picture = *pictureFound;
        EXPECT_EQ(picture.GetY(), dialog->GetTitle().GetBottom() + 30);
        EXPECT_EQ(playtest::Find(std::string(word) + " (231 - 235)")->GetY(), picture.GetBottom() + 5);
        // Takes the dialog off the layer, so the next round's search finds the new one.
        dialog->SetParent(nullptr);
    }
}

TEST_F(LevelPopups, TheHelpPicturesReachUpBesideTheTitle) {
    const auto album = layer->Add<PictureHelpDialog>();
    const UiElementPtr pictureFound = album->FindChild("AlbumPicture");
    ASSERT_NE(pictureFound, nullptr);
    const UiElement& picture = *pictureFound;
    // The picture begins 8 above the title's lower edge and so reaches up beside it.
    EXPECT_EQ(picture.GetY(), album->GetTitle().GetBottom() - 8);
    EXPECT_EQ(picture.GetCentreX(), album->GetWidth() / 2);
    const UiElement& first = *playtest::Find("Every prize box holds four pieces and a reward.");
    const UiElement& second = *playtest::Find("Ten pieces that you already have buy another box.");
    EXPECT_EQ(first.GetY(), picture.GetBottom() + 8);
    EXPECT_EQ(second.GetY(), first.GetBottom());
    album->SetParent(nullptr);

    const auto races = layer->Add<TwoPictureHelpDialog>();
    const float width = races->GetWidth();
    const UiElementPtr raceFound = races->FindChild("RacePicture");
    ASSERT_NE(raceFound, nullptr);
    const UiElement& race = *raceFound;
    const UiElementPtr prizeFound = races->FindChild("PrizePicture");
    ASSERT_NE(prizeFound, nullptr);
    const UiElement& prize = *prizeFound;
    for (const UiElement* each : {&race, &prize})
        EXPECT_EQ(each->GetY(), races->GetTitle().GetBottom() - 40) << each->GetName();
    // The middles of the left and right halves, each moved 15 inwards: at a width of 1280 they are
    // 335 and 945.
    EXPECT_EQ(race.GetCentreX(), width / 4 + 15);
    EXPECT_EQ(prize.GetCentreX(), width * 3 / 4 - 15);
    const UiElement& park = *playtest::Find("Park before your rival does to win gems.");
    const UiElement& spend = *playtest::Find("Spend gems on prize cards to win new cars.");
    // The pictures may differ in height, so the text starts below the taller one.
    EXPECT_EQ(park.GetY(), std::max(race.GetBottom(), prize.GetBottom()));
    EXPECT_EQ(spend.GetY(), park.GetBottom() + 30);
    races->SetParent(nullptr);

    // A title longer than the room between the pictures shrinks to stand clear of them, and texts too long
    // for the room above the button shrink to end above it.
    LocalizationManager& localization = *EngineServices::LocalizationManager;
    // A narrower picture, where the title has less room between the two pictures and the texts may
    // not fit above the button.
    MainGame::SetUpResolution(1024, 768);
    for (const char* language : {"en", "fr", "es", "ru"}) {
        localization.LoadStrings(format::strings::kPath, *localization.FindLanguage(language));
        const auto dialog = layer->Add<TwoPictureHelpDialog>();
        EXPECT_GT(dialog->GetTitle().GetX(), dialog->FindChild("RacePicture")->GetRight()) << language;
        EXPECT_LT(dialog->GetTitle().GetRight(), dialog->FindChild("PrizePicture")->GetX()) << language;
        // Checks both directions: the French and Spanish titles have to shrink, and the English
        // and Russian ones must keep their full size.
        EXPECT_EQ(dialog->GetTitle().GetFitScale() < 1,
                  language == std::string("fr") || language == std::string("es"))
            << language;
        std::vector<UiElementPtr> help;
        // The dialog's labels apart from its title, which leaves the two help texts in the order
        // they were added.
        std::ranges::copy_if(dialog->GetChildren(), std::back_inserter(help), [&](const UiElementPtr& e) {
            return dynamic_cast<const Label*>(e.get()) && e.get() != &dialog->GetTitle();
        });
        ASSERT_EQ(help.size(), 2u) << language;
        EXPECT_LE(help.back()->GetBottom(), dialog->GetMainButton().GetY()) << language;
        // The gap of 30 stays even where the texts themselves have shrunk.
        EXPECT_EQ(help.back()->GetY(), help.front()->GetBottom() + 30) << language;
        dialog->SetParent(nullptr);
    }
    // Brings English back, as the loop ends with the Russian strings loaded.
    localization.LoadStrings(format::strings::kPath, *localization.FindLanguage("en"));
    MainGame::SetUpResolution(1280, 720);
}

TEST_F(LevelPopups, OnlyPostponingKeepsTheRatePromptComing) {
    const struct {
        const char* button;
        bool asksAgain;
        std::size_t pagesOpened;
    } cases[] = {{"Later", true, 0}, {"No, thanks", false, 0}, {"Rate it", false, 1}};
    // One popup serves all three cases: a button raises Closed, but the popup stays open until its
    // owner closes it.
    const auto popup = Open(std::make_shared<RatePromptPopup>());
    Note(popup->Closed, "closed");
    for (const auto& c : cases) {
        // A reference to the setting itself. It is set to true in each round, since an earlier
        // answer may have switched it off.
        bool& asks = GameManager::Instance->GetSettings().promptEnabled;
        asks = true;
        Tap(c.button);
        EXPECT_EQ(TakeNotes(), "closed");
        EXPECT_EQ(asks, c.asksAgain) << c.button;
        // The list of opened pages grows over the rounds, so the one case that opens a page comes
        // last.
        EXPECT_EQ(openedUrls.size(), c.pagesOpened);
    }
}

TEST_F(LevelPopups, TheRatePromptAndTheHintsAnswerAController) {
    const auto prompt = Open(std::make_shared<RatePromptPopup>());
    Note(prompt->Closed, "closed");
    bool& asks = GameManager::Instance->GetSettings().promptEnabled;
    asks = true;
    PlugInController();
    // B counts as postponing, and so does A, since the focus starts on Later. Both report Closed
    // and leave the setting on.
    HitButton(Buttons::B);
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "closed closed");
    EXPECT_TRUE(asks);
    // To the right of Later is the button that opens the page.
    HitButton(Buttons::DPadRight);
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "closed");
    EXPECT_EQ(openedUrls.size(), 1u);
    EngineServices::UiHost->Close(prompt);

    // A hint must be read before any button closes it.
    const auto hint = Open(MessagePopupFactory::CreateNoticePopupA());
    Note(hint->Closed, "hint closed");
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "");
    Wait(3000);
    HitButton(Buttons::A);
    EXPECT_EQ(TakeNotes(), "hint closed");
}

TEST_F(LevelPopups, QuestionsDefaultToNo) {
    const auto question = Open(MessagePopupFactory::CreateKeyedPopupA());
    Note(question->Answered, "answered");
    Note(question->Accepted, "yes");
    Note(question->Declined, "no");
    Tap("Yes");
    EXPECT_EQ(TakeNotes(), "answered yes");
    PlugInController();
    // The focus starts on No, so pressing A without choosing declines, just as B does. Answered is
    // raised before the particular answer.
    HitButton(Buttons::A);
    HitButton(Buttons::B);
    EXPECT_EQ(TakeNotes(), "answered no answered no");
}

TEST_F(LevelPopups, TheExtraHintMustBeReadFirst) {
    const auto hint = Open(std::make_shared<ExtraHintPopup>(1200, 10));
    Note(hint->Closed, "closed");
    // The hint accepts a tap somewhere between 2.3 and 2.6 seconds after it opened. The early tap
    // is dropped and not kept for later, because nothing is reported until the second one.
    Wait(2300);
    Tap(*hint);
    EXPECT_EQ(TakeNotes(), "");
    Wait(300);
    Tap(*hint);
    EXPECT_EQ(TakeNotes(), "closed");
}

// These hints wait for the control that they point at, and close at once when it is used.
TEST_F(LevelPopups, AControlsHintClosesOnlyOnThatControl) {
    // Plugged in before both rounds, so the taps of the first round must work with a controller
    // present too.
    PlugInController();
    for (const bool byController : {false, true}) {
        // Made anew in each round, so no hint carries over its state or its handlers from the
        // round before.
        const std::shared_ptr<DelayedClosePopup> hints[] = {std::make_shared<LivesHintPopup>(1100, 10),
                                                            std::make_shared<ControlHintPopup>(40, 560)};
        for (const auto& hint : hints) {
            Open(hint);
            Note(hint->Closed, "closed");
            Tap(*hint);  // the lines in the middle
            EXPECT_EQ(TakeNotes(), "") << hint->GetName();
            if (byController) {
                HitButton(Buttons::A);
            } else {
                // The control that the hint points at goes by a different name in each of the two.
                Tap(hint->GetName() == "LivesHintPopup" ? "MoreLives" : "ShowTarget");
            }
            // No wait since the hint opened, in contrast to the hints that must be read first:
            // using the control closes it at once.
            EXPECT_EQ(TakeNotes(), "closed") << hint->GetName();
            EngineServices::UiHost->Close(hint);
        }
    }
}

TEST_F(LevelPopups, AStripOfAMissingPictureEnds) {
    EXPECT_EQ(TiledStrip("strip_tile", "Strip").GetChildren().size(), 20u);
    // What counts here is that the constructor returns: a tile without any extent must not make it
    // go on adding tiles.
    EXPECT_EQ(TiledStrip("", "Strip").GetHeight(), 0);
}

}  // namespace

}  // namespace game
