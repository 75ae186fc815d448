/*
 * Opens the level's sample pages, the shops and the prize board and checks their layout, their
 * pictures, the names of their buttons and what stays behind when they go. The pages come from
 * GetLevelSamplePages, so a page added there is covered by these tests as well. SamplePages takes
 * the screen size as its parameter, while the two suites at the end use the default size. Each
 * page is taken away before the next one opens, so a fault can be put down to the page named in
 * the message.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/screens/prizes/prize_board.hpp"
#include "game/screens/prizes/prize_pick_popup.hpp"
#include "game/screens/prizes/reward_slot_panel.hpp"
#include "game/screens/sample_pages.hpp"
#include "game/screens/shop/car_select_screen.hpp"
#include "game/screens/shop/store_item_screen.hpp"
#include "game/ui/style/placement.hpp"
#include "popup_fixture.hpp"
#include "support/game/layout_faults.hpp"

namespace game {
namespace {

/// With BRELLIVANTOR_SHOTS set to a folder, the pages are also saved there as pictures.
class SamplePages : public PopupFixture, public ::testing::WithParamInterface<Point> {
protected:
    SamplePages() : PopupFixture(GetParam()) {}

    // Does nothing unless the folder is set. A frame is drawn first so that the picture shows the
    // current state. File names carry only the width, as in 1280-car-select.png, so two sizes of
    // equal width would overwrite each other's pictures.
    void SaveShot(const std::string& name) {
        const char* folder = std::getenv("BRELLIVANTOR_SHOTS");
        if (!folder) return;
        mainGame->StepDraw();
        platform.SaveScreenshot(fmt::format("{}/{}-{}.png", folder, GetParam().x, name));
    }

    void ExpectTidy(const UiElement& page) {
        std::vector<std::string> faults = support::FindLayoutFaults(page);
        // These captions are meant to stand above their buttons.
        for (const std::string caption : {"Get three more lives", "Buy endless lives and carry on",
                                          "Pick a card, win a prize!", "Play again?"}) {
            // Drops only the fault of standing outside; any other fault with the same caption
            // still counts.
            std::erase_if(faults, [&](const std::string& fault) {
                return fault.find(caption + "\" is outside") != std::string::npos;
            });
        }
        EXPECT_EQ(faults, support::kNoFaults);
        // Missing pictures are found in the log, so lines left from an earlier page would be
        // blamed on this one unless the log is cleared in between.
        EXPECT_EQ(support::FindMissingRegions(logLines), support::kNoFaults);
    }
};

TEST_P(SamplePages, AreTidyAndHaveTheirPictures) {
    const auto road = layer->Add<ColorPanel>();
    road->SetSize(ScreenSize());
    road->SetColor({104, 110, 118});
    for (const SamplePage& sample : GetLevelSamplePages()) {
        SCOPED_TRACE(sample.name);
        logLines.clear();
        const UiElementPtr page = Open(sample.create());
        Wait(sample.name == "race-display" ? 1000 : 3400);
        ExpectTidy(*page);
        SaveShot(sample.name);
        EngineServices::UiHost->Close(page);
    }
}

TEST_P(SamplePages, ShopsAndThePrizeBoardAreTidy) {
    const auto store = layer->Add<StoreItemScreen>();
    store->Show();
    Step();
    ExpectTidy(*store);
    SaveShot("currency-store");
    store->Hide();

    // Unlocks some cars beyond the first, so that the list is also checked with unlocked entries.
    for (int i : {1, 2, 4, 8}) ProfileRoot::Cars().GetEntries().at(i)->SetUnlocked(true);
    const auto cars = layer->Add<CarSelectScreen>();
    cars->Show();
    Step();
    ExpectTidy(*cars);
    SaveShot("car-select");

    const auto popup = Open(std::make_shared<PrizePickPopup>(true));
    Tap("Pay");
    Wait(800);
    ExpectTidy(*popup);
    SaveShot("prize-board");
    for (const auto& card : popup->GetChild<PrizeBoard>("PrizeBoard")->GetCards()) {
        if (card->GetSlot().GetKind() == RewardKind::Car) Tap(*card);
    }
    Wait(1500);
    ExpectTidy(*popup);
    SaveShot("prize-won");

    // The balance and the button to play again, in the screen's top and bottom right, stand clear of the
    // board, also where a short screen lifts it.
    const UiElement& board = *popup->FindChild("PrizeBoard");
    // Compares the rectangles with strict signs, so elements that merely touch do not overlap: one
    // ending at 100 and one starting at 100 are clear of each other.
    const auto overlaps = [](const UiElement& a, const UiElement& b) {
        const Vector2 aTop = a.ToGlobal(0, 0);
        const Vector2 bTop = b.ToGlobal(0, 0);
        return aTop.x < bTop.x + b.GetWidth() && bTop.x < aTop.x + a.GetWidth() &&
               aTop.y < bTop.y + b.GetHeight() && bTop.y < aTop.y + a.GetHeight();
    };
    for (const char* name : {"Gems", "Pay"}) EXPECT_FALSE(overlaps(*playtest::Find(name), board)) << name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SamplePages,
                         ::testing::Values(Point{1024, 768}, Point{1280, 720}, Point{1920, 1080},
                                           Point{2560, 1080}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

// Scripts and tests find a button by its name, whatever language its caption is in.
using NamedButtons = PopupFixture;

TEST_F(NamedButtons, EveryButtonOfTheLevelsPagesHasAName) {
    for (const SamplePage& sample : GetLevelSamplePages()) {
        const UiElementPtr page = Open(sample.create());
        Wait(1000);
        // Hidden buttons are passed over. Each unnamed one gets its own failure, so one run lists
        // them all.
        const auto unnamed = playtest::FindAll(*page, [](const UiElement& each) {
            return dynamic_cast<const ClickableControl*>(&each) && each.IsVisible() && each.GetName().empty();
        });
        for (const UiElementPtr& button : unnamed)
            ADD_FAILURE() << sample.name << ": " << button->GetTypeName() << " \""
                          << button->GetDisplayedText() << "\"";
        EngineServices::UiHost->Close(page);
    }
}

using LeavingEarly = PopupFixture;

// Finds its faults under the sanitizers.
TEST_F(LeavingEarly, LeavesNothingRunningAndInputOn) {
    Step(2);
    const std::size_t animationsBefore = EngineServices::AnimationManager->GetCount();
    for (const SamplePage& sample : GetLevelSamplePages()) {
        // Leaves each page before its first step and at three later moments, by removing the layer
        // and not by closing the page. Cut off halfway through an animation, it must still give
        // input back and stop what it started.
        for (const int frames : {0, 8, 30, 50}) {
            const auto scene = EngineServices::UiHost->AddLayer("Scene");
            EngineServices::UiHost->Show(sample.create());
            Step(frames);
            EngineServices::UiHost->RemoveLayer(scene);
        }
        // A short grace for things that end on the next steps, before the count is compared with
        // the one taken at the start.
        Wait(100);
        EXPECT_TRUE(EngineServices::InputManager->IsEnabled()) << sample.name;
        EXPECT_EQ(EngineServices::AnimationManager->GetCount(), animationsBefore) << sample.name;
    }
    // Gives delayed callbacks time to run after their pages are gone, so that one reaching into a
    // destroyed page is caught.
    Wait(4000);
}

}  // namespace

}  // namespace game
