#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.hpp"
#include "base/task.hpp"
#include "base/time_span.hpp"
#include "engine/scene/scene.hpp"
#include "game/prelude.hpp"
#include "game/services/store/product_id.hpp"

namespace engine {
class ElementGroup;
class UiElement;
}  // namespace engine

namespace game {

class MenuLoadingPopup;
class MenuScreens;
class NavigableScreen;

/// Hosts the menu's screens, keeps the way back through them, and starts levels.
class MenuScene final : public Scene {
public:
    static constexpr const char* kKey = "MenuScene";

    MenuScene();
    ~MenuScene() override;

    /// Whether the menu is the active scene and no race is being set up.
    bool IsReady() const;
    /// Lets the first-arrival step run.
    void MarkReady() { readyForFirstArrival_ = true; }
    void StartLevel(int level);
    /// Builds every screen again, through the loading scene.
    void ReloadMenu();

    /// The screen on top of the stack; null while the menu is not loaded.
    NavigableScreen* GetCurrentScreen() const { return screenStack_.empty() ? nullptr : screenStack_.back(); }

protected:
    bool LoadContent() override;
    void UnloadContent() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Update(const GameTime& gameTime) override;

private:
    void FollowScreens();
    void OnScreenNavigate(UiElement* target);
    void OnDelayedNavigate(NavigableScreen& target);
    void SwitchTo(NavigableScreen& target);
    void OnScreenClose();
    void OnStoreError(StoreError error);
    Task<> RunFirstArrivalAsync();

    std::shared_ptr<ElementGroup> root_;
    std::unique_ptr<MenuScreens> screens_;
    std::vector<NavigableScreen*> screenStack_;
    std::shared_ptr<MenuLoadingPopup> loadingPopup_;
    bool secondAtlasLoaded_ = false;
    bool firstArrivalPending_ = true;
    bool readyForFirstArrival_ = false;
    bool firstArrivalArmed_ = false;
    Lifetime lifetime_;
};

}  // namespace game
