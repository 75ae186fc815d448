/*
 * Opens the gallery in several languages and screen sizes and looks for layout faults on its
 * pages. For each language and size a driver starts the game to its menu, switches the language,
 * and then goes through the gallery page by page, checking a help popup first if one is open and
 * then the page. The faults are gathered into one list, so a single run reports them for the whole
 * gallery.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/models/settings.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"
#include "support/game/layout_faults.hpp"

namespace game {
namespace {

/// By then a page has slid, spun or counted itself into place.
constexpr TimeSpan kSettleTime = TimeSpan::FromSeconds(3.2);

/// The buttons whose captions are meant to stand above them.
constexpr std::string_view kCaptionsAbove[] = {"\"ThreeLives\"", "\"LastLife\"", "\"Video\"", "\"Pay\""};

// Drops the "is outside" faults that end with one of the buttons above, then puts the page's name
// before the rest. The quotes are part of the names compared, so "Pay" does not match a longer
// name that merely ends in Pay.
std::vector<std::string> FaultsOf(const UiElement& page) {
    std::vector<std::string> faults = support::FindLayoutFaults(page);
    std::erase_if(faults, [](const std::string& fault) {
        for (const std::string_view button : kCaptionsAbove) {
            if (fault.find(" is outside ") != std::string::npos && fault.ends_with(button)) return true;
        }
        return false;
    });
    for (std::string& fault : faults) fault = fmt::format("{}: {}", page.GetName(), fault);
    return faults;
}

/// The gallery holds every menu screen and every popup and panel of a level, with the help that a screen
/// shows on its first visit. German and Russian have the longest texts; Japanese has no spaces to wrap at and
/// uses the other font set.
class GalleryInLanguage : public testing::TestWithParam<std::tuple<const char*, Point>> {};

TEST_P(GalleryInLanguage, EveryPageAndItsHelpAreTidy) {
    const auto [language, size] = GetParam();
    playtest::DriverOptions options;
    options.size = size;
    playtest::Driver driver(options);
    playtest::Player(driver).StartToMenu();
    LocalizationManager& localization = *EngineServices::LocalizationManager;
    const std::optional<int> id = localization.FindLanguage(language);
    ASSERT_TRUE(id);
    Settings& settings = GameManager::Instance->GetSettings();
    // Language and help flags are set before the gallery is made, so that its pages come up in
    // that language and with their help. displayMode takes the language's id here.
    settings.displayMode = *id;
    settings.albumHelpPending = settings.raceHelpPending = true;
    localization.SetLanguage(*id);
    ASSERT_EQ(localization.GetCurrentLanguage(), *id);

    const auto gallery = std::make_shared<PagedScene>();
    EngineServices::SceneManager->RequestSwitch(gallery, true);
    driver.Advance(2);
    gallery->ClosePanel();
    std::vector<std::string> faults;
    int helps = 0;
    for (int page = 0; page < gallery->GetPageCount(); ++page, gallery->NextPage()) {
        driver.Advance(kSettleTime);
        // An input root other than the top layer means that a popup is open over the page. It is
        // checked, dismissed and given time to go, so that the page is then checked without it.
        if (UiElement* help = EngineServices::UiHost->GetInputRoot();
            help != EngineServices::UiHost->GetTopLayer()) {
            std::ranges::move(FaultsOf(*help), std::back_inserter(faults));
            DismissPopup(*help);
            driver.Advance(kSettleTime);
            ++helps;
        }
        std::ranges::move(FaultsOf(gallery->GetPage()), std::back_inserter(faults));
    }
    EXPECT_EQ(faults, support::kNoFaults);
    // One for each of the two flags set above; without this, help that failed to open would go
    // unnoticed.
    EXPECT_EQ(helps, 2);
    EngineServices::SceneManager->RequestSwitch(MainGame::Instance->GetScenes().menu, true);
    driver.Advance(2);
}

// 3 languages by 5 sizes make 15 tests.
INSTANTIATE_TEST_SUITE_P(Languages, GalleryInLanguage,
                         testing::Combine(testing::Values("de", "ru", "ja"),
                                          testing::Values(Point{960, 540}, Point{800, 600}, Point{1024, 768},
                                                          Point{1280, 720}, Point{2560, 1080})),
                         [](const auto& info) {
                             // Gives names like de_960x540; GoogleTest wants only letters, digits
                             // and underscores in them.
                             const Point size = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param), size.x, size.y);
                         });

}  // namespace
}  // namespace game
