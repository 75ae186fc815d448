#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/services/game_service_player.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class CarCatalogEntry;
class CoinBurst;
struct RunChoice;
class SideItemCard;

/// The end of a race: the two drivers' cards, and the prize flying to the winner. It never closes itself.
/// The element's own Shown event tells the owner when to call StartCoins.
class RaceResultPanel : public UiElement, public IFocusGrid, public IBackHandler {
public:
    RaceResultPanel();
    ~RaceResultPanel() override;

    Event<> ContinueRequested;

    /// `playerTime` is zero when the player did not finish, `opponentTime` when nobody was raced. An opponent
    /// who is still driving at `runTime` has their clock run on.
    void Setup(const RunChoice& choice, GameServicePlayerPtr player, GameServicePlayerPtr opponent,
               const CarCatalogEntry& playerCar, const CarCatalogEntry& opponentCar, TimeSpan runTime,
               TimeSpan playerTime, TimeSpan opponentTime, bool playerWon);
    /// The button to go on appears when the last coin has landed.
    void StartCoins();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void ShowPlayerTime();
    void ShowOpponentTime(TimeSpan time);
    void OnFrameTick(const GameTime& gameTime);
    /// The opponent's clock at once, before the next frame.
    void TickNow(const GameTime& gameTime);
    void OnCoinsDone();
    void ShowContinueButton();
    void OnContinue();
    void Stop();

    std::shared_ptr<SideItemCard> playerCard_;
    std::shared_ptr<SideItemCard> opponentCard_;
    std::shared_ptr<TextButton> continueButton_;
    std::unique_ptr<CoinBurst> coinBurst_;
    bool playerWon_ = false;
    TimeSpan clockOrigin_;
    TimeSpan runTime_;
    TimeSpan playerTime_;
    TimeSpan opponentTime_;
    Subscription tick_;
};

}  // namespace game
