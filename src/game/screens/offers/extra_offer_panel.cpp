#include "game/screens/offers/extra_offer_panel.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

ExtraOfferPanel::ExtraOfferPanel()
    : OfferScreenBase("ExtraOfferPanel"), backButton_(AddBackButton(Dismissed)) {
    AddMessage("Tricky level? Keep your last life for good, and never be stopped by a crash again."_text);
    AddPicture("offer_last_life"_region);
    lifetime_ += Shown.Subscribe([this] {
        GetBuyButton()->SetTextAndFont(StoreManager::Instance->GetPriceText(ProductId::kLastLife),
                                       UiStyle::ValueFont);
    });
    SetVisible(false);
}

bool ExtraOfferPanel::HandleBack() {
    Dismissed.Raise(*this);
    return true;
}

FocusGrid ExtraOfferPanel::GetGrid() {
    return {{backButton_, GetBuyButton()}};
}

UiElement* ExtraOfferPanel::GetFocusedElement() {
    return backButton_.get();
}

}  // namespace game
