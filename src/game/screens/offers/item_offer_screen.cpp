#include "game/screens/offers/item_offer_screen.hpp"

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kPriceIconScale = 0.6f;

}  // namespace

ItemOfferScreen::ItemOfferScreen(bool directMode)
    : OfferScreenBase("ItemOfferScreen"), directMode_(directMode) {
    messageLabel_ = AddMessage({});
    picture_ = AddPicture({});
    picture_->FitToSize(picture_->GetParent()->GetSize());
    picture_->CentreInParent();
    PlaceButton(*GetBuyButton(), kRight);
    declineButton_ =
        GetFrame().AddChild(UiStyle::CreateBlueTextButton("Not now"_text, UiStyle::TitleFont, "NotNow"));
    PlaceButton(*declineButton_, kLeft);
    OnClick(lifetime_, declineButton_, [this] { DeclinePressed.Raise(*this); });
}

void ItemOfferScreen::SetItem(ItemKind kind) {
    const PrizeBox box(ToPrizeBoxType(kind));
    const char* sentence = directMode_
                               ? "{0}: buy one and open it now?"_text
                               : "{0}: it may hold a piece that you are missing. Buy one and open it?"_text;
    messageLabel_->SetRawText(TranslateFormat(sentence, Translate(box.GetTitle())));
    picture_->SetRegionByName(box.GetName());
    ShowPrice(ProfileRoot::Items().GetPriceText(kind), UiStyle::GemIcon, kPriceIconScale);
}

bool ItemOfferScreen::HandleBack() {
    declineButton_->PerformClick();
    return true;
}

FocusGrid ItemOfferScreen::GetGrid() {
    return {{declineButton_, GetBuyButton()}};
}

}  // namespace game
