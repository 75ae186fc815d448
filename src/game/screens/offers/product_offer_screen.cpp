#include "game/screens/offers/product_offer_screen.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/ads/configuration.hpp"
#include "game/services/store/product_id.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

ProductOfferScreen::ProductOfferScreen(std::string name, std::string_view messageKey, int productId)
    : OfferScreenBase(std::move(name)), productId_(productId), backButton_(AddBackButton(Dismissed)) {
    AddMessage(messageKey);
    AddPicture(productId == ProductId::kOneLife ? "offer_one_life"_region : "offer_three_lives"_region);
    placementButton_ =
        GetFrame().AddChild(UiStyle::CreateBlueTextButton("Watch a video"_text, UiStyle::LabelFont, "Video"));
    placementButton_->SetVisible(false);
    PlaceButton(*placementButton_, kRight);
    OnClick(lifetime_, placementButton_, [] { PacingService::Instance->RunFixedBreak(); });
    lifetime_ += Shown.Subscribe([this] { RefreshPrice(); });
}

void ProductOfferScreen::RefreshPrice() {
    ShowCoinPrice(productId_);
    LayoutButtons();
}

void ProductOfferScreen::LayoutButtons() {
    const bool video = productId_ == ProductId::kOneLife && IsVideoOffered(ConfigId::VideoOnOneLifeOffer);
    placementButton_->SetVisible(video);
    PlaceButton(*GetBuyButton(), video ? kLeft : kMiddle);
}

bool ProductOfferScreen::HandleBack() {
    backButton_->PerformClick();
    return true;
}

FocusGrid ProductOfferScreen::GetGrid() {
    return {{GetBuyButton(), placementButton_}};
}

}  // namespace game
