/*
 * Walks the game's gallery page by page and saves a PNG of each page whose name matches the
 * filter. SetUp ties the command line to a shared options object and returns the action that later
 * runs SaveGallery. That function drives the game to its menu first, then opens the gallery, and
 * lets game time pass before each picture so that movement has ended. A page with something open
 * over it is saved twice, covered and then uncovered.
 */
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/settings.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/driver/ui_query.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

/// By then a page has slid, spun or counted itself into place.
constexpr TimeSpan kSettleTime = TimeSpan::FromSeconds(3.2);
/// Pages that are best taken at another moment: the countdown's "GO!" stands at full strength only
/// between 3.5 and 4 seconds.
const std::map<std::string, TimeSpan, std::less<>> kSettleTimes = {
    {"race-countdown", TimeSpan::FromSeconds(3.75)}};

struct GalleryOptions {
    DriverOptions driver;
    std::filesystem::path outFolder;
    std::string language;
    std::string only;
};

int SaveGallery(const GalleryOptions& options) {
    Driver driver(options.driver);
    Player(driver).StartToMenu();
    // The screens that explain themselves on a first visit are taken with their help, then without.
    Settings& settings = GameManager::Instance->GetSettings();
    settings.albumHelpPending = settings.raceHelpPending = true;
    if (!options.language.empty()) ChooseLanguage(options.language);

    const std::shared_ptr<PagedScene> gallery = OpenGallery(driver);

    std::filesystem::create_directories(options.outFolder);
    // NextPage stands in the loop's increment, so a page skipped by continue is still turned and
    // the number stays in step with the gallery.
    for (int page = 1; page <= gallery->GetPageCount(); ++page, gallery->NextPage()) {
        const std::string name = gallery->GetPage().GetName();
        // An empty filter is found in any name, so without --only no page is skipped. Skipped
        // pages keep their numbers, which gives a page the same file name with or without the
        // filter.
        if (name.find(options.only) == std::string::npos) continue;
        const auto settle = kSettleTimes.find(name);
        driver.Advance(settle == kSettleTimes.end() ? kSettleTime : settle->second);
        const auto save = [&](const std::string& title) {
            // Two digits keep the files in gallery order when sorted by name: page 7 called
            // race-countdown becomes 07_race-countdown.png.
            const std::filesystem::path file = options.outFolder / fmt::format("{:02}_{}.png", page, title);
            driver.SaveScreenshot(file);
            std::cout << file.string() << '\n';
        };
        // When input goes to something other than the top layer, that element is taken for a popup
        // lying over the page. Its picture carries both names, and it is dismissed before the
        // plain one is taken.
        if (UiElement* help = EngineServices::UiHost->GetInputRoot();
            help != EngineServices::UiHost->GetTopLayer()) {
            save(name + "_" + help->GetName());
            game::DismissPopup(*help);
            driver.Advance(kSettleTime);
        }
        save(name);
    }
    return EXIT_SUCCESS;
}

Verb::Action SetUp(CLI::App& command) {
    // The options are shared because the parser fills them after SetUp has returned; the action's
    // copy of the pointer keeps them alive until it runs.
    const auto options = std::make_shared<GalleryOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("--out", options->outFolder, "The folder for the pictures")->required();
    command.add_option("--language", options->language, "A language's code, such as de or pt-BR");
    command.add_option("--only", options->only, "Only the pages whose name contains this");
    return [options] { return SaveGallery(*options); };
}

const Verb kVerb("shots gallery", "Save a picture of every menu screen and every page of the gallery", SetUp);

}  // namespace

}  // namespace playtest
