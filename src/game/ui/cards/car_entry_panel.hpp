#pragma once

#include <memory>

#include "game/ui/cards/card_panel.hpp"

namespace game {

class CarCatalogEntry;
class TextPanel;

/// The store card of one car. It buys and selects the car by itself, and follows the store and the catalogue.
class CarEntryPanel final : public CardPanel {
public:
    explicit CarEntryPanel(CarCatalogEntry& entry);

    CarCatalogEntry& GetEntry() const { return *entry_; }
    /// Does not redraw the card.
    void SetEntry(CarCatalogEntry& entry) { entry_ = &entry; }
    void Refresh();
    /// Stops following the store and the catalogue.
    void Release() { following_.Clear(); }
    /// Buy while the car is locked, else Select (which is hidden while the car is selected).
    const std::shared_ptr<TextButton>& GetButton() const {
        return buyButton_->IsSelfVisible() ? buyButton_ : selectButton_;
    }

private:
    void BuildPrice();
    void BuildFeatureRows(float startY);
    void Follow();
    void Buy();

    CarCatalogEntry* entry_;
    std::shared_ptr<TextPanel> price_;
    std::shared_ptr<TextButton> buyButton_;
    std::shared_ptr<TextButton> selectButton_;
    UiElementPtr selectedMarker_;
    Lifetime following_;
};

}  // namespace game
