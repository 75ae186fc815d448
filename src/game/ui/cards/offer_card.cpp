#include "game/ui/cards/offer_card.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {

OfferCard::OfferCard(const RunChoice& offer, std::string name)
    : CardPanel(UiStyle::CardSize, UiStyle::CardButtonColor, std::move(name)), offer_(&offer) {
    const float middle = GetMiddle();
    const auto picture = AddImage(*this, offer.icon, TopCentre(middle, 8));
    const auto title =
        AddLabel(*this, offer.name, TopCentre(middle, picture->GetBottom()), DarkText(UiStyle::ValueFont));
    const auto prize =
        AddLabel(*this, "Prize"_text, TopCentre(middle, title->GetBottom()), DarkText(UiStyle::LabelFont));
    AddGemAmount(*this, std::to_string(offer.GetRewardAmount()), TopCentre(middle, prize->GetBottom()),
                 DarkText(UiStyle::ValueFont), 0.6f);

    button_ = AddAtFoot(
        *this, offer.cost == 0 ? UiStyle::CreateGreenTextButton("Free"_text) : UiStyle::CreateGreenButton());
    lifetime_ += button_->Click.Subscribe([this] { Clicked.Raise(*this); });
    if (offer.cost != 0)
        AddGemAmount(*button_, std::to_string(offer.cost), CentredIn(*button_), {UiStyle::TitleFont});
    AddLabel(*this, "Entry fee"_text, BottomCentre(middle, button_->GetY() - 2),
             DarkText(UiStyle::LabelFont));
}

}  // namespace game
