#include "game/screens/offers/product31_offer_screen.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/services/store/product_id.hpp"

namespace game {

Product31OfferScreen::Product31OfferScreen()
    : OfferScreenBase("FreeUsesOffer"), backButton_(AddBackButton(Dismissed)) {
    AddMessage("You have no free uses left. Would you like to be shown the way anyway?"_text);
    AddPicture("offer_free_uses"_region);
    lifetime_ += Shown.Subscribe([this] { ShowCoinPrice(ProductId::kFreeUses); });
}

bool Product31OfferScreen::HandleBack() {
    backButton_->PerformClick();
    return true;
}

FocusGrid Product31OfferScreen::GetGrid() {
    return {{GetBuyButton()}};
}

}  // namespace game
