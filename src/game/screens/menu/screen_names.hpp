/*
 * Maps the constants that callers hand to NavigateTo to the screens' actual names. A screen has to
 * register under the same constant, as the main menu and the store do by passing theirs to the
 * base constructor.
 */
#pragma once

#include "game/prelude.hpp"

namespace game {

/// The names by which the menu's screens find each other.
struct ScreenNames {
    // A value need not resemble its constant, as here, so refer to screens by the constant and not
    // by a string.
    static constexpr const char* kAbout = "ChoiceButtonsScreen";
    static constexpr const char* kAlbum = "InventoryScreen";
    static constexpr const char* kCarSelect = "CarSelectScreen";
    static constexpr const char* kControls = "OptionRowsScreen";
    static constexpr const char* kCurrencyStore = "StoreItemScreen";
    static constexpr const char* kDailyRewards = "DailyRewardsScreen";
    static constexpr const char* kGoals = "GoalsScreen";
    static constexpr const char* kLanguage = "SettingsInfoScreen";
    static constexpr const char* kLevelSelect = "LevelSelectScreen";
    static constexpr const char* kMainMenu = "MainMenuScreen";
    static constexpr const char* kPrizeBoxes = "ItemRowsScreen";
    static constexpr const char* kRunMode = "RunModeScreen";
    static constexpr const char* kSettings = "SettingsScreen";
    static constexpr const char* kStatistics = "StatisticsScreen";
    static constexpr const char* kStore = "StoreScreen";
};

}  // namespace game
