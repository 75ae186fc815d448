#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/tweens.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/ui/cards/card_panel.hpp"

namespace game {

class IconTextPanel;

/// The card of one kind of prize box: its button opens one that the player has, or else shows the price.
/// It reads the inventory only in Refresh and never changes it.
class InventoryItemButton final : public CardPanel {
public:
    InventoryItemButton(std::string_view pictureRegion, ItemKind kind, std::string name = {});

    Event<ItemKind> ItemChosen;

    void Refresh();
    /// Starts the marker's pulse, if the item is owned.
    void ShowMarker();
    void HideMarker();
    /// Ends the pulse of a card that is being discarded.
    void ResetMarkers() { HideMarker(); }
    bool IsOwned() const;
    std::string GetCountText() const;
    /// The face that is showing.
    const std::shared_ptr<TextButton>& GetButton() const {
        return useFace_->IsSelfVisible() ? useFace_ : acquireFace_;
    }

private:
    void PulseTo(float scale);

    ItemKind kind_;
    std::shared_ptr<TextButton> acquireFace_;
    std::shared_ptr<TextButton> useFace_;
    std::shared_ptr<ImageElement> marker_;
    std::shared_ptr<IconTextPanel> countLine_;
    std::shared_ptr<ScaleTween> pulse_;
};

}  // namespace game
