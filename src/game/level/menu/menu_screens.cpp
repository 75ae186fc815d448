/*
 * Creates the menu's screens and passes each stage of the menu's life on to all of them. The
 * screens_ list owns them and sets the order in which they are attached, loaded, activated and
 * updated. The named pointers are plain views into that list, kept for the screens that are
 * addressed one by one. The calls have an order: construct, LoadInto, then Activate, Update and
 * Deactivate, and Unload while the screens still exist.
 */
#include "game/level/menu/menu_screens.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include "base/time_span.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/screens/album/inventory_screen.hpp"
#include "game/screens/album/item_rows_screen.hpp"
#include "game/screens/career/daily_rewards_screen.hpp"
#include "game/screens/career/goals_screen.hpp"
#include "game/screens/career/level_select_screen.hpp"
#include "game/screens/career/statistics_screen.hpp"
#include "game/screens/menu/main_menu_screen.hpp"
#include "game/screens/menu/store_screen.hpp"
#include "game/screens/race_menu/run_mode_screen.hpp"
#include "game/screens/settings/choice_buttons_screen.hpp"
#include "game/screens/settings/option_rows_screen.hpp"
#include "game/screens/settings/settings_info_screen.hpp"
#include "game/screens/settings/settings_screen.hpp"
#include "game/screens/shop/car_select_screen.hpp"
#include "game/screens/shop/store_item_screen.hpp"
#include "game/ui/bases/navigable_screen.hpp"

namespace game {
namespace {

constexpr const char* kAnimationsPath = "animations/ui.xml";

}  // namespace

// The list shares ownership of the new screen and the caller gets a plain pointer. That pointer
// stays valid when the list grows, since the vector moves its shared pointers and not the screens.
template <class Screen, class... Arguments>
Screen* MenuScreens::Create(Arguments&&... arguments) {
    const auto screen = std::make_shared<Screen>(std::forward<Arguments>(arguments)...);
    screens_.push_back(screen);
    return screen.get();
}

MenuScreens::MenuScreens(std::shared_ptr<RunSettings> runSettings) {
    // The key frames are added before any screen is constructed, so a screen can already look up
    // its animations in its constructor.
    EngineServices::AnimationLibrary->AddAll(XmlKeyFrameFactory::LoadFile(kAnimationsPath));
    mainMenu_ = Create<MainMenuScreen>();
    levelSelect_ = Create<LevelSelectScreen>();
    goals_ = Create<GoalsScreen>();
    // A screen whose pointer is not kept is still owned by the list and takes part in every loop
    // below.
    Create<DailyRewardsScreen>();
    inventory_ = Create<InventoryScreen>();
    itemRows_ = Create<ItemRowsScreen>();
    runMode_ = Create<RunModeScreen>(std::move(runSettings));
    Create<CarSelectScreen>();
    store_ = Create<StoreScreen>();
    storeItems_ = Create<StoreItemScreen>();
    Create<StatisticsScreen>();
    Create<SettingsScreen>();
    Create<OptionRowsScreen>();
    Create<SettingsInfoScreen>();
    Create<ChoiceButtonsScreen>();
}

void MenuScreens::LoadInto(UiElement& root) {
    for (const auto& screen : screens_) root.AddChild(screen);
    // A second loop, so that the whole set is attached to the root before the first screen loads.
    // A screen that fails stops the menu with an exception that carries its name, and those after
    // it are not loaded.
    for (const auto& screen : screens_) {
        if (!screen->LoadContent()) throw std::runtime_error("The menu could not load " + screen->GetName());
    }
}

void MenuScreens::Unload() {
    // These five are released while every screen still has its content; unloading starts after
    // that. Merging the two steps would let one screen release itself when another is already
    // unloaded.
    mainMenu_->Release();
    storeItems_->Release();
    store_->Release();
    runMode_->Release();
    itemRows_->Release();
    for (const auto& screen : screens_) screen->UnloadContent();
}

void MenuScreens::Activate() {
    // Every screen is told, not just the visible one, so a hidden screen must expect activation
    // and updates too.
    for (const auto& screen : screens_) screen->OnActivated();
}

void MenuScreens::Deactivate() {
    for (const auto& screen : screens_) screen->OnDeactivated();
}

void MenuScreens::Update(const GameTime& gameTime) {
    for (const auto& screen : screens_) screen->Update(gameTime);
}

bool MenuScreens::NeedsSecondAtlas(const NavigableScreen& screen) const {
    // Compares addresses, so this holds for the two screens made in the constructor and not for
    // another object of the same class.
    return &screen == inventory_ || &screen == itemRows_;
}

}  // namespace game
