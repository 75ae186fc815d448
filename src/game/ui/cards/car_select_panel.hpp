#pragma once

#include <memory>

#include "engine/ui/controls/clickable_control.hpp"
#include "game/prelude.hpp"

namespace game {

class CarCatalogEntry;
class CarPicture;

/// A small tile of one car. Tapping it selects the car, or raises LockedClicked while the car is locked.
class CarSelectPanel final : public UiElement {
public:
    explicit CarSelectPanel(CarCatalogEntry& entry);

    Event<CarSelectPanel&> LockedClicked;

    CarCatalogEntry& GetEntry() const { return *entry_; }
    void SetEntry(CarCatalogEntry& entry);
    void Refresh();
    /// Stops following the catalogue.
    void Release() { following_ = {}; }
    /// The one of its two buttons that is showing.
    const std::shared_ptr<ClickableControl>& GetButton() const {
        return selectButton_->IsSelfVisible() ? selectButton_ : lockedButton_;
    }

private:
    CarCatalogEntry* entry_;
    std::shared_ptr<ClickableControl> selectButton_;
    std::shared_ptr<ClickableControl> lockedButton_;
    std::shared_ptr<CarPicture> picture_;
    Subscription following_;
};

}  // namespace game
