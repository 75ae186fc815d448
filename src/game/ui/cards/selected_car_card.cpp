/*
 * Shows the car currently selected in the catalogue and redraws it whenever the selection changes.
 * The button only raises ButtonClicked, so opening a chooser is up to the owner.
 */
#include "game/ui/cards/selected_car_card.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/ui/cards/car_picture.hpp"

namespace game {

SelectedCarCard::SelectedCarCard() : CardPanel(UiStyle::CardSize, UiStyle::CardColor, {}) {
    picture_ = Add<CarPicture>(ProfileRoot::Cars().GetSelected(), UiStyle::TextColor);
    picture_->SetPosition(GetMiddle(), GetHeight() / 2 - 50);
    AddLabel(*this, "Your car"_text, TopCentre(GetMiddle(), 20), DarkText(UiStyle::TitleFont));

    button_ = AddAtFoot(*this, UiStyle::CreateBlueTextButton("Change"_text, UiStyle::TitleFont, "Change"));
    lifetime_ += button_->Click.Subscribe([this] { ButtonClicked.Raise(); });
    // The height of 96 lets this text wrap, and it grows upwards from the button.
    AddLabel(*this, "Choose the car that you race with"_text, BottomCentre(GetMiddle(), button_->GetY() - 5),
             DarkText(UiStyle::LabelFont, 96));
    // Kept apart from the button's subscription, so Release stops the updates but leaves the
    // button working.
    following_ = ProfileRoot::Cars().SelectionChanged.Subscribe([this] { Refresh(); });
}

void SelectedCarCard::Refresh() {
    picture_->SetCar(ProfileRoot::Cars().GetSelected());
}

}  // namespace game
