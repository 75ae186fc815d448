/*
 * Lays out one offer from both ends: picture, name and prize run down from the top, while the fee
 * label stands on the button at the foot. Each element is placed by the edge of the one before it,
 * so the order of creation matters. A tap passes the card itself to Clicked, and the listener
 * reads the offer from it.
 */
#include "game/ui/cards/offer_card.hpp"

#include <utility>

#include "game/level/race/run_choice.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr float kGap = 5;
constexpr float kPrizeGap = 10;
constexpr float kPrizeIconScale = 0.6f;

}  // namespace

OfferCard::OfferCard(const RunChoice& offer, std::string name)
    : CardPanel(UiStyle::CardSize, UiStyle::CardButtonColor, std::move(name)), offer_(&offer) {
    const auto picture = AddImage(*this, offer.icon, TopCentre(GetMiddle(), 0));
    const auto title = AddLabel(*this, offer.name, TopCentre(GetMiddle(), picture->GetBottom()),
                                DarkText(UiStyle::ValueFont));

    const auto caption = AddLabel(*this, "Prize"_text, TopCentre(GetMiddle(), title->GetBottom() + kGap),
                                  DarkText(UiStyle::LabelFont));
    AddGemAmount(*this, std::to_string(offer.GetRewardAmount()),
                 TopCentre(GetMiddle(), caption->GetBottom() + kPrizeGap), DarkText(UiStyle::ValueFont),
                 kPrizeIconScale);

    button_ = AddAtFoot(*this, UiStyle::CreateGreenButton("Pay"));
    AddLabel(*this, "Entry fee"_text, BottomCentre(GetMiddle(), button_->GetY() - kGap),
             DarkText(UiStyle::LabelFont));
    // A zero fee is written as a word on the button; any other is laid over it as a gem amount.
    if (offer.cost == 0) {
        button_->SetTextAndFont("Free"_text, UiStyle::TitleFont);
    } else {
        AddGemAmount(*button_, std::to_string(offer.cost), CentredIn(*button_), {UiStyle::TitleFont});
    }
    lifetime_ += button_->Click.Subscribe([this] { Clicked.Raise(*this); });
}

}  // namespace game
