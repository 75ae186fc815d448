/*
 * Turns through the gallery's pages to check what they show and what they leave behind. The
 * gallery is a PagedScene that the tests switch to through the scene manager; two frames then let
 * the switch take effect before a page is read. One test gathers the texts of the pages under
 * different chosen levels, the other looks at the elements beside each page and at the popup that
 * holds the input. Both go back to the menu scene when they are done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/models/settings.hpp"
#include "game/level/menu/gallery_pages.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"

namespace game {
namespace {

/// Every text of every page, from a gallery opened as the tools open it.
std::vector<std::string> CollectTexts(playtest::Driver& driver) {
    const auto gallery = std::make_shared<PagedScene>();
    EngineServices::SceneManager->RequestSwitch(gallery, true);
    driver.Advance(2);
    std::vector<std::string> texts;
    // Named as a std::function because it calls itself for the children. It doesn't look at
    // visibility, so texts of hidden elements are gathered too.
    const std::function<void(const UiElement&)> walk = [&](const UiElement& element) {
        if (const std::string text = element.GetDisplayedText(); !text.empty()) texts.push_back(text);
        for (const UiElementPtr& child : element.GetChildren()) walk(*child);
    };
    // GetPage gives the page being shown, so the counter and the gallery must move on together.
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) walk(gallery->GetPage());
    // Leaves the gallery, so that the next call opens a new one from the menu under another chosen
    // level.
    EngineServices::SceneManager->RequestSwitch(MainGame::Instance->GetScenes().menu, true);
    driver.Advance(2);
    return texts;
}

// Compares whole strings: "Level 5" would not be found in "Level 5 complete".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

TEST(GalleryPages, NameTheLevelInPlayOrASampleOneAndLeaveTheChoiceAlone) {
    playtest::Driver driver;
    playtest::Player(driver).StartToMenu();
    GameManager& manager = *GameManager::Instance;
    // Level 0 means that none is chosen, and the pages then name level 12 as their sample. A
    // chosen level 5 is named itself.
    const struct {
        int chosen;
        const char* results;
    } cases[] = {{0, "Level 12 complete"}, {5, "Level 5 complete"}};
    for (const auto& c : cases) {
        manager.SetCurrentLevel(c.chosen);
        const std::vector<std::string> texts = CollectTexts(driver);
        // Without a level, the pause screen's title would read "Level 0".
        EXPECT_TRUE(Has(texts, c.results)) << c.chosen;
        EXPECT_FALSE(Has(texts, "Level 0")) << c.chosen;
        EXPECT_EQ(manager.GetCurrentLevel(), c.chosen);
    }
}

TEST(GalleryPages, ShowEachPopupOverTheScreenOrTheLevelItOpensOn) {
    playtest::Driver driver;
    playtest::Player(driver).StartToMenu();
    const auto gallery = std::make_shared<PagedScene>();
    EngineServices::SceneManager->RequestSwitch(gallery, true);
    driver.Advance(2);
    // The first 15 pages are screens and the other 36 of the 51 are popups, so a new screen moves
    // this border as well as the total below.
    constexpr int kScreenCount = 15;
    // A first round collects the pages, so that the second can tell a page left visible under
    // another from other siblings.
    std::vector<const UiElement*> pages;
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage())
        pages.push_back(&gallery->GetPage());
    while (gallery->GetPageIndex() > 0) gallery->PreviousPage();
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        const UiElement& shown = gallery->GetPage();
        std::vector<std::string> under;
        for (const UiElementPtr& sibling : shown.GetParent()->GetChildren()) {
            const bool backdrop = sibling->GetName() == kLevelBackdrop ||
                                  std::ranges::find(pages, sibling.get()) != pages.end();
            // Only a visible page or level backdrop counts as lying under the page; other visible
            // siblings are passed over.
            if (sibling.get() != &shown && sibling->IsVisible() && backdrop)
                under.push_back(sibling->GetName());
        }
        // A screen stands alone; a popup over plain black would not show how it looks in the game.
        EXPECT_EQ(under.size(), page < kScreenCount ? 0u : 1u)
            << shown.GetName() << ": " << fmt::format("{}", fmt::join(under, ", "));
    }
    EXPECT_EQ(gallery->GetPageCount(), 51);

    // The help that a screen opens on its first visit goes when its page is turned.
    while (gallery->GetPageIndex() > 0) gallery->PreviousPage();
    // Starts the second part with no panel open, so that what is found below comes from the two
    // flags set next.
    gallery->ClosePanel();
    GameManager::Instance->GetSettings().albumHelpPending = true;
    GameManager::Instance->GetSettings().raceHelpPending = true;
    std::vector<std::string> opened;
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        // With no popup open, the input root is the top layer itself. Help that outlived its page
        // would be listed again under the next page's name, so the exact list below also proves
        // that it closes.
        const UiElement* top = EngineServices::UiHost->GetInputRoot();
        if (top != EngineServices::UiHost->GetTopLayer())
            opened.push_back(gallery->GetPage().GetName() + ": " + top->GetName());
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(opened, ", ")),
              "InventoryScreen: ContentPopup, RunModeScreen: ContentPopup");
    EngineServices::SceneManager->RequestSwitch(MainGame::Instance->GetScenes().menu, true);
    driver.Advance(2);
}

}  // namespace
}  // namespace game
