/*
 * Lays two buttons of the same size under one car picture and shows just one of them, so the
 * entry's lock state decides what a tap does. Refresh applies that state, and it runs at
 * construction, after SetEntry and whenever the catalogue reports an unlocked entry.
 */
#include "game/ui/cards/car_select_panel.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/profile_root.hpp"
#include "game/ui/cards/car_picture.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

CarSelectPanel::CarSelectPanel(CarCatalogEntry& entry) : UiElement(entry.GetId()), entry_(&entry) {
    SetSize(UiStyle::CarSelectPanelSize);
    selectButton_ = AddChild(UiStyle::CreateButton(
        UiStyle::CarSelectButtonColor, UiStyle::CarSelectButtonPressedColor, GetWidth(), GetHeight()));
    lockedButton_ = Add<ImageButton>();
    lockedButton_->SetSize(GetSize());
    picture_ = AddAt(*this, std::make_shared<CarPicture>(entry, UiStyle::Shade), CentredIn(*this));

    // The handler reads entry_ when the tap comes, so SetEntry can swap the car without
    // subscribing again.
    lifetime_ += selectButton_->Click.Subscribe([this] { ProfileRoot::Cars().Select(*entry_); });
    lifetime_ += lockedButton_->Click.Subscribe([this] { LockedClicked.Raise(*this); });
    // Held outside lifetime_ so that Release can end it while both buttons keep working.
    following_ = ProfileRoot::Cars().EntryUnlocked.Subscribe([this] { Refresh(); });
    Refresh();
}

void CarSelectPanel::SetEntry(CarCatalogEntry& entry) {
    entry_ = &entry;
    picture_->SetCar(entry);
    Refresh();
}

void CarSelectPanel::Refresh() {
    const bool unlocked = entry_->IsUnlocked();
    selectButton_->SetVisible(unlocked);
    lockedButton_->SetVisible(!unlocked);
    picture_->SetLocked(!unlocked);
}

}  // namespace game
