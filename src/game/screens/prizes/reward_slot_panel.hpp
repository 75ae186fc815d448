#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/progression/rewards/reward_slot.hpp"

namespace engine {
class ImageButton;
class ImageElement;
}  // namespace engine

namespace game {

/// One card of the prize board. A tap grants its prize and saves, before anything moves.
class RewardSlotPanel : public UiElement {
public:
    RewardSlotPanel(bool enabled, RewardSlot slot);

    Event<RewardSlotPanel&> Picked;
    /// The icon has finished popping up.
    Event<RewardSlotPanel&, const RewardSlot&> Revealed;

    const RewardSlot& GetSlot() const { return slot_; }
    ImageElement& GetIcon() const { return *icon_; }
    /// Puts another icon in the old one's place, under the back.
    void SetIcon(std::shared_ptr<ImageElement> icon);
    /// Another copy of the icon, at its size on the card.
    std::shared_ptr<ImageElement> CreateIcon() const;
    void FadeOutBack();
    /// The card takes no more taps.
    void Detach() { tap_.Reset(); }

private:
    void OnBackTapped();
    void OnIconPopped();

    RewardSlot slot_;
    std::shared_ptr<ImageElement> glow_;
    std::shared_ptr<ImageElement> icon_;
    std::shared_ptr<ImageButton> back_;
    Subscription tap_;
};

}  // namespace game
