#pragma once

#include <memory>
#include <string>

#include "base/cancellation.hpp"
#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/services/game_service_player.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class TextButton;
class UiElement;
}  // namespace engine

namespace game {

class FittedLabel;
class ItemCardWidget;
class RunSettings;

/// Finds an opponent for the chosen race and shows the two drivers side by side. The stake is only paid when
/// the player starts. Without a chosen race it shows placeholders and sends nothing.
class ItemRevealPopup final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    explicit ItemRevealPopup(std::shared_ptr<RunSettings> settings);

    /// Stops the timer that begins the search.
    void StopPending() { pending_.Reset(); }
    void Release();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void SetUp();
    void Reveal();
    Task<> FindOpponentAsync(CancellationToken token);
    void ShowOpponent(const GameServicePlayerPtr& opponent, const std::string& carId);
    void SetCanStart(bool canStart);
    void Start();
    void Stop();

    std::shared_ptr<RunSettings> settings_;
    std::shared_ptr<FittedLabel> title_;
    std::shared_ptr<FittedLabel> status_;
    std::shared_ptr<ItemCardWidget> player_;
    std::shared_ptr<ItemCardWidget> opponent_;
    std::shared_ptr<TextButton> back_;
    std::shared_ptr<TextButton> start_;
    CancellationSource cancellation_;
    Subscription pending_;
    Lifetime whileShown_;
};

}  // namespace game
