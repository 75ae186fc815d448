#pragma once

#include <memory>
#include <vector>

#include "base/time_span.hpp"
#include "game/prelude.hpp"

namespace engine {
class UiElement;
}  // namespace engine

namespace game {

class GoalsScreen;
class InventoryScreen;
class ItemRowsScreen;
class LevelSelectScreen;
class MainMenuScreen;
class NavigableScreen;
class RunModeScreen;
class RunSettings;
class StoreItemScreen;
class StoreScreen;

/// The menu's fifteen screens, as the menu and the gallery both host them.
class MenuScreens {
public:
    /// Also loads the menu's animations. The menu's first atlas must be loaded.
    explicit MenuScreens(std::shared_ptr<RunSettings> runSettings);

    /// Makes them children of the root and loads them. Throws, naming the screen, if one fails.
    void LoadInto(UiElement& root);
    void Unload();
    void Activate();
    void Deactivate();
    void Update(const GameTime& gameTime);

    /// The home screen comes first.
    const std::vector<std::shared_ptr<NavigableScreen>>& GetAll() const { return screens_; }
    MainMenuScreen& GetMainMenu() const { return *mainMenu_; }
    LevelSelectScreen& GetLevelSelect() const { return *levelSelect_; }
    GoalsScreen& GetGoals() const { return *goals_; }
    RunModeScreen& GetRunMode() const { return *runMode_; }
    /// Whether the screen's pictures are in the album's atlas.
    bool NeedsSecondAtlas(const NavigableScreen& screen) const;

private:
    template <class Screen, class... Arguments>
    Screen* Create(Arguments&&... arguments);

    std::vector<std::shared_ptr<NavigableScreen>> screens_;
    MainMenuScreen* mainMenu_;
    LevelSelectScreen* levelSelect_;
    GoalsScreen* goals_;
    RunModeScreen* runMode_;
    StoreScreen* store_;
    StoreItemScreen* storeItems_;
    InventoryScreen* inventory_;
    ItemRowsScreen* itemRows_;
};

}  // namespace game
