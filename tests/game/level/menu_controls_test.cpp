#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/main_game.hpp"
#include "game/level/menu/menu_scene.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/ui/bases/navigable_screen.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"

namespace game {
namespace {

void Walk(const UiElementPtr& element, const std::function<void(const UiElementPtr&)>& visit) {
    visit(element);
    for (const UiElementPtr& child : element->GetChildren()) Walk(child, visit);
}

/// The controls under the element that nothing listens to. A list's own drag surface is not a button.
std::vector<std::string> FindDeadControls(const UiElementPtr& top) {
    std::vector<std::string> dead;
    Walk(top, [&](const UiElementPtr& element) {
        const auto* control = dynamic_cast<const ClickableControl*>(element.get());
        const bool dragSurface = dynamic_cast<const ScrollList*>(element->GetParent()) != nullptr;
        if (!control || dragSurface || control->Click.GetHandlerCount() > 0) return;
        const std::string name =
            element->GetName().empty() ? element->GetDisplayedText() : element->GetName();
        dead.push_back(top->GetName() + " > " + name);
    });
    return dead;
}

std::vector<std::shared_ptr<NavigableScreen>> FindScreens() {
    std::vector<std::shared_ptr<NavigableScreen>> screens;
    for (const auto& layer : EngineServices::UiHost->GetLayers()) {
        Walk(layer, [&](const UiElementPtr& element) {
            if (auto screen = std::dynamic_pointer_cast<NavigableScreen>(element)) screens.push_back(screen);
        });
    }
    return screens;
}

TEST(MenuControls, EveryButtonOfTheMenusDoesSomethingAndEveryScreenButTheFirstLeadsBack) {
    playtest::Driver driver;
    playtest::Player(driver).StartToMenu();
    const std::vector<std::shared_ptr<NavigableScreen>> screens = FindScreens();
    ASSERT_EQ(screens.size(), 15u);
    auto& menu = dynamic_cast<MenuScene&>(*MainGame::Instance->GetScenes().menu);
    NavigableScreen& home = *menu.GetCurrentScreen();
    ASSERT_EQ(home.GetName(), ScreenNames::kMainMenu);
    std::vector<std::string> dead = FindDeadControls(home.shared_from_this());
    for (const auto& screen : screens) {
        if (screen.get() == &home) continue;
        // The way the menu goes there, with the pictures that the screen needs; it builds its rows on show.
        home.RequestNavigation(*screen);
        driver.Advance(TimeSpan::FromSeconds(0.5));
        ASSERT_EQ(menu.GetCurrentScreen(), screen.get());
        const std::vector<std::string> found = FindDeadControls(screen);
        dead.insert(dead.end(), found.begin(), found.end());

        EXPECT_TRUE(screen->HandleBack());
        driver.Advance(2);
        EXPECT_EQ(menu.GetCurrentScreen(), &home) << screen->GetName() << " is a dead end";
    }

    // The popups that the menus open, as the gallery holds them.
    const auto gallery = std::make_shared<PagedScene>();
    EngineServices::SceneManager->RequestSwitch(gallery, true);
    driver.Advance(2);
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        if (page < static_cast<int>(screens.size())) continue;
        const std::vector<std::string> found = FindDeadControls(gallery->GetPage().shared_from_this());
        dead.insert(dead.end(), found.begin(), found.end());
    }
    EngineServices::SceneManager->RequestSwitch(MainGame::Instance->GetScenes().menu, true);
    driver.Advance(2);

    // Controls that are not meant to be pressed: gem balances with neither a plus nor a tint, which only
    // read out, and the loading cover, which holds taps back while the album's pictures load.
    const std::vector<std::string> readouts = {"prize-pick > Gems", "StorePopup > Gems",
                                               "MenuLoadingPopup > MenuLoadingPopup"};
    std::erase_if(dead, [&](const std::string& control) {
        return std::ranges::find(readouts, control) != readouts.end();
    });
    EXPECT_EQ(fmt::format("{}", fmt::join(dead, "\n")), "");
}

}  // namespace
}  // namespace game
