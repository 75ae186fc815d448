#pragma once

#include <memory>
#include <vector>

#include "base/event.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/progression/rewards/reward.hpp"

namespace game {

class RewardSlot;
class RewardSlotPanel;

/// Five face-down cards dealt from the prize pool. The first tap wins that card's prize; the board then shows
/// it off, and what the others held.
class PrizeBoard : public ImageElement {
public:
    /// A board that is not interactive is a decoration. Where the board at rest would reach under `keepClear`
    /// (an element of the screen's frame, such as a balance in a top corner), it rests beside it.
    explicit PrizeBoard(bool interactive, const UiElement* keepClear = nullptr);

    /// The prize has come to rest on the banner.
    Event<RewardKind> RewardRevealed;
    /// What a handler changes reaches the save together with the prize.
    Event<> CardPicked;

    const std::vector<std::shared_ptr<RewardSlotPanel>>& GetCards() const { return cards_; }
    /// Where the board's centre rests on the screen: in the middle, but higher where the screen is too short
    /// for its prompt below, and to one side where it would then reach under what it keeps clear of.
    Vector2 GetRestCentre() const { return restCentre_; }
    void ShowPrompt();
    void HideOverlay();
    void Dispose();

private:
    void AddCard(bool interactive, Vector2 centre, const RewardSlot& slot);
    void OnCardPicked(const RewardSlotPanel& picked);
    void OnCardRevealed(RewardSlotPanel& picked, const RewardSlot& slot);
    UiElementPtr AddPrizeTexts(const RewardSlot& slot, Vector2 origin);
    void OnRevealDone(UiElement& prize, RewardKind kind);

    std::vector<std::shared_ptr<RewardSlotPanel>> cards_;
    UiElementPtr overlay_;
    UiElementPtr banner_;
    UiElementPtr prompt_;
    UiElementPtr carEffect_;
    Vector2 restCentre_;
    bool picked_ = false;
};

}  // namespace game
