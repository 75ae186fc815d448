#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/ui/bases/navigable_screen.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class AnimatedIndicator;
class ChoiceMessageScreen;
class FittedLabel;
class PulsingImage;
class SocialStatusPanel;

/// The home screen: the logo over the season's backdrop, the ways to play, and icons for everything else.
class MainMenuScreen final : public NavigableScreen, public IFocusGrid {
public:
    MainMenuScreen();

    /// With the level's number.
    Event<int> PlayFirstLevel;

    /// Lets go of the services.
    void Release();

    void UnloadContent() override;
    void OnActivated() override;
    void OnDeactivated() override;
    /// There is nothing behind the home screen: back asks whether to quit the game.
    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void AddBackdrop();
    void AddPlayButtons();
    void AddEdgeIcons();
    void AddSale();
    UiElementPtr AddIcon(const char* name, const char* icon, Color normal, Color pressed,
                         std::function<void()> action);
    std::function<void()> GoTo(const char* screenName);
    void Refresh();
    Task<> ShareAsync();
    Task<> SignInThenAsync(void (LeaderboardService::*show)());
    void AskToQuit();

    std::string backdropName_;
    std::shared_ptr<TextButton> play_;
    std::shared_ptr<TextButton> levels_;
    std::shared_ptr<TextButton> race_;
    UiElementPtr levelsBadge_;
    UiElementPtr raceLock_;
    std::shared_ptr<FittedLabel> raceLockText_;
    std::vector<UiElementPtr> icons_;
    UiElementPtr share_;
    std::shared_ptr<SocialStatusPanel> social_;
    std::shared_ptr<AnimatedIndicator> indicator_;
    std::shared_ptr<PulsingImage> sale_;
    Subscription signIn_;
    std::weak_ptr<ChoiceMessageScreen> quitQuestion_;
    Lifetime whileAsking_;
};

}  // namespace game
