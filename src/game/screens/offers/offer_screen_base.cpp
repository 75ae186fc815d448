#include "game/screens/offers/offer_screen_base.hpp"

#include <algorithm>
#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// Units.
constexpr float kTextMargin = 30;
constexpr float kTitleTop = 24;
constexpr float kTitleHeight = 76;
constexpr float kPictureY = 195;

}  // namespace

OfferScreenBase::OfferScreenBase(std::string name) : UiElement(std::move(name)) {
    CoverScreen(*this, kDeepDim);
    frame_ = AddAt(*this, UiStyle::CreateLargePanel("Frame"), CentredIn(*this));
    buyButton_ = OnClick(lifetime_, frame_->AddChild(UiStyle::CreateGreenButton("Buy")),
                         [this] { BuyPressed.Raise(*this); });
    PlaceButton(*buyButton_, kMiddle);
}

UiElement* OfferScreenBase::GetFocusedElement() {
    return buyButton_.get();
}

std::shared_ptr<TextButton> OfferScreenBase::AddBackButton(Event<OfferScreenBase&>& dismissed) {
    const auto back = AddBackTab(*this);
    // On a screen both narrow and low the frame would reach under the tab: it goes down, as far as there is
    // room.
    if (frame_->GetX() < back->GetRight() && frame_->GetY() < back->GetBottom())
        frame_->SetY(std::min(back->GetBottom(), GetHeight() - frame_->GetHeight()));
    return OnClick(lifetime_, back, [this, &dismissed] { dismissed.Raise(*this); });
}

std::shared_ptr<Label> OfferScreenBase::AddMessage(std::string_view textKey) {
    return AddLabel(
        *frame_, textKey, Centred(frame_->GetWidth() / 2, kTitleTop + kTitleHeight / 2),
        {UiStyle::LabelFont, UiStyle::TextColor, frame_->GetWidth() - 2 * kTextMargin, kTitleHeight});
}

std::shared_ptr<ImageElement> OfferScreenBase::AddPicture(std::string_view region) {
    const auto backdrop =
        AddImage(*frame_, "offer_backdrop"_region, Centred(frame_->GetWidth() / 2, kPictureY));
    return AddImage(*backdrop, region, CentredIn(*backdrop));
}

void OfferScreenBase::PlaceButton(UiElement& button, float share) const {
    BottomCentre(frame_->GetWidth() * share, frame_->GetHeight() - kButtonInset).Apply(button);
}

void OfferScreenBase::ShowPrice(std::string_view text, std::string_view iconRegion, float iconScale) {
    if (pricePanel_) pricePanel_->SetParent(nullptr);
    const auto price = buyButton_->Add<IconTextPanel>(UiStyle::ValueFont, text, iconRegion, iconScale);
    price->SetTextColor(Color::White);
    price->SetPlacement(CentredIn(*buyButton_), buyButton_->GetWidth() - 2 * kButtonInset);
    pricePanel_ = price;
}

void OfferScreenBase::ShowCoinPrice(int productId) {
    ShowPrice(StoreManager::Instance->GetPriceText(productId), UiStyle::CoinIcon, 1);
}

}  // namespace game
