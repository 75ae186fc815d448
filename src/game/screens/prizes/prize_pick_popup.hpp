#pragma once

#include <memory>
#include <string_view>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

class PrizeBoard;
class PurchaseHelper;
class SecondaryCurrencyButton;

/// The pick-a-card game: pay, tap one of five cards, and pay again for a fresh board. It can be shown once:
/// hiding it releases what it holds.
class PrizePickPopup : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    /// A free popup's first pick costs nothing, and it cannot be closed until that pick is made.
    explicit PrizePickPopup(bool free);
    ~PrizePickPopup() override;

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    /// What the player is offered before a pick: a way out and a way to pay.
    struct Panel {
        UiElementPtr root;
        std::shared_ptr<TextButton> close;
        std::shared_ptr<TextButton> pay;
    };

    Panel BuildPanel(bool free, std::string_view captionKey);
    void BuildBackground();
    const Panel* GetVisiblePanel() const;
    bool TryPay();
    void OnFirstPick();
    void OnPickAgain();
    void ShowNewBoard();
    void RemoveBoard();
    void OnBackgroundGone();
    void OnBoardGone();
    void OnBoardArrived();
    void OnRewardRevealed();
    void OnClose();
    void OnFocusGained();
    void OnFocusLost();
    void Release();

    bool free_;
    /// Taken when the card is turned, so that quitting before then costs nothing.
    int priceOwed_ = 0;
    UiElementPtr background_;
    Panel first_;
    Panel second_;
    std::shared_ptr<SecondaryCurrencyButton> balance_;
    std::shared_ptr<PrizeBoard> board_;
    std::unique_ptr<PurchaseHelper> purchaseHelper_;
    Lifetime boardEvents_;
    /// The endless spin and the slides.
    Lifetime animations_;
};

}  // namespace game
