/*
 * Runs a set of popups and menus at several window sizes and checks by geometry that their parts
 * stay on the screen and clear of one another. Each test opens one screen through the fixture,
 * finds elements by name, text or type, and turns their corners into global coordinates before
 * comparing them. Limits come from ScreenSize() rather than fixed numbers, so the same assertions
 * serve every size in the list at the end.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/screens/menu/main_menu_screen.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/offers/product_offer_screen.hpp"
#include "game/screens/popups/store_popup.hpp"
#include "game/screens/race/run_control_panel.hpp"
#include "game/screens/results/level_results_popup.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "playtest/driver/ui_query.hpp"
#include "popup_fixture.hpp"

namespace game {
namespace {

/// A window of 16:9 narrower than 1138 pixels gives a virtual screen lower than 640 units, which the menus
/// must fit too; 1280 x 720 stands for the screens they were drawn for.
class LowScreen : public PopupFixture, public ::testing::WithParamInterface<Point> {
protected:
    // GetParam() is static and gtest sets the parameter before it constructs the fixture, so the
    // size can already be handed to the base class here.
    LowScreen() : PopupFixture(GetParam()) {}
};

// Strict comparisons let elements share an edge: if a covers x 0 to 50 and b starts at x 50, then
// 50 < 50 fails and they don't overlap.
bool Overlap(const UiElement& a, const UiElement& b) {
    const Vector2 aTop = a.ToGlobal(0, 0);
    const Vector2 bTop = b.ToGlobal(0, 0);
    return aTop.x < bTop.x + b.GetWidth() && bTop.x < aTop.x + a.GetWidth() &&
           aTop.y < bTop.y + b.GetHeight() && bTop.y < aTop.y + a.GetHeight();
}

// The walk starts at the parent, so an element is not within itself, and it ends at the root,
// whose parent is null.
bool IsWithin(const UiElement& element, const UiElement& ancestor) {
    for (const UiElement* at = element.GetParent(); at; at = at->GetParent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

TEST_P(LowScreen, TheMainMenuButtonsStandApartOnTheScreen) {
    const auto menu = layer->Add<MainMenuScreen>();
    menu->Show();
    Step();
    const std::vector<UiElementPtr> buttons = playtest::FindAll(*menu, [](const UiElement& element) {
        return element.IsVisible() && dynamic_cast<const ClickableControl*>(&element);
    });
    // Play, Levels, Race and the eight edge buttons; the social login shows once the terms are passed.
    ASSERT_GE(buttons.size(), 11u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const UiElement& one = *buttons[i];
        const Vector2 top = one.ToGlobal(0, 0);
        EXPECT_TRUE(top.x >= 0 && top.y >= 0 && top.x + one.GetWidth() <= ScreenSize().x &&
                    top.y + one.GetHeight() <= ScreenSize().y)
            << one.GetName() << " is off the screen";
        // Starting at i + 1 compares each pair once and never a button with itself; 11 buttons
        // make 55 pairs.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const UiElement& other = *buttons[j];
            // A control nested in another covers part of it by design. Both directions are tried
            // because either of the two may be the outer one.
            if (IsWithin(one, other) || IsWithin(other, one)) continue;
            EXPECT_FALSE(Overlap(one, other)) << one.GetName() << " overlaps " << other.GetName();
        }
    }
    menu->Release();
}

TEST_P(LowScreen, TheResultsSheetStandsWholeOnTheScreensBottom) {
    const auto popup = Open(std::make_shared<LevelResultsPopup>());
    const UiElement& sheet = *popup->FindChild("Sheet");
    // The scale turns about the centre.
    const Vector2 half = sheet.GetSize() * sheet.GetScale() / 2;
    // Scaling leaves the centre in place, so the drawn edges are the centre plus or minus the
    // scaled half size. A sheet 600 high at scale 0.9 has a half height of 270, and on a screen
    // 540 high its centre must lie at y 270.
    const Vector2 centre = sheet.ToGlobal(sheet.GetSize() / 2);
    EXPECT_GE(centre.y - half.y, 0);
    EXPECT_NEAR(centre.y + half.y, ScreenSize().y, 0.5f);
    // Its left edge stays where a high screen has it.
    EXPECT_NEAR(centre.x - half.x, ScreenSize().x / 2 - 420, 0.5f);
    // Lower screens may shrink the sheet, but one with room for the full layout must show it
    // unscaled.
    if (ScreenSize().y >= 640) {
        EXPECT_EQ(sheet.GetScale(), 1);
    }
}

TEST_P(LowScreen, TheStoresTitleKeepsClearOfTheBalance) {
    // The top left corner of the balance, worked out from the right edge of the screen, so it
    // moves with the width.
    const Vector2 balance{ScreenSize().x - UiStyle::ListRightMargin - UiStyle::WalletButtonSize.x,
                          UiStyle::MenuEdgeMargin};
    const auto popup = Open(std::make_shared<StorePopup>(balance.x, balance.y));
    const UiElementPtr title = playtest::Find("You need more gems");
    ASSERT_TRUE(title);
    EXPECT_FALSE(Overlap(*title, *popup->FindChild("Gems")));
    EXPECT_FALSE(Overlap(*title, *popup->FindChild("GemPack")));
}

TEST_P(LowScreen, AnOffersFrameKeepsClearOfTheBackTab) {
    const auto popup = Open(MessagePopupFactory::CreateNumberedPopup28());
    const UiElement& frame = *popup->FindChild("Frame");
    EXPECT_FALSE(Overlap(frame, *popup->FindChild("Back")));
    EXPECT_LE(frame.GetBottom(), ScreenSize().y);
}

TEST_P(LowScreen, TheRaceControlsStandInAColumnClearOfTheCornerAndTheOutcome) {
    const auto panel = Open(std::make_shared<RunControlPanel>());
    // The mode is set before the lookups because the test looks for the winning text.
    panel->SetMode(RunControlPanel::kModeWon);
    EXPECT_EQ(panel->GetSize(), ScreenSize());
    // This filter doesn't ask for visibility, so hidden buttons would count towards the four as
    // well.
    std::vector<UiElementPtr> buttons = playtest::FindAll(
        *panel, [](const UiElement& element) { return dynamic_cast<const ClickableControl*>(&element); });
    ASSERT_EQ(buttons.size(), 4u);
    // The loop below walks down the column, so the buttons are put in order of height on the
    // screen first.
    std::ranges::sort(buttons, {}, [](const UiElementPtr& button) { return button->ToGlobal(0, 0).y; });
    const UiElementPtr status = playtest::Find("You won!");
    ASSERT_TRUE(status);
    float top = 0;
    for (const UiElementPtr& button : buttons) {
        EXPECT_EQ(button->ToGlobal(0, 0), Vector2(UiStyle::CornerButtonPosition.x, top));
        EXPECT_LE(button->ToGlobal(0, 0).y + button->GetHeight(), ScreenSize().y);
        EXPECT_FALSE(Overlap(*button, *status));
        // The next button must start exactly 5 units under this one. With buttons 60 high the
        // expected tops would be 0, 65, 130 and 195.
        top = button->ToGlobal(0, 0).y + button->GetHeight() + 5;
    }
    const Vector2 statusCentre = status->ToGlobal(status->GetWidth() / 2, status->GetHeight() / 2);
    EXPECT_NEAR(statusCentre.x, ScreenSize().x / 2, 1);
    EXPECT_NEAR(statusCentre.y, ScreenSize().y / 2, 1);
    EngineServices::UiHost->Close(panel);
}

// Every size runs every test above. The lambda names the cases after the size, such as 960x540,
// using only characters that gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Sizes, LowScreen,
                         ::testing::Values(Point{960, 540}, Point{1024, 576}, Point{1280, 720}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

}  // namespace
}  // namespace game
