/*
 * Shows a store product with its icon, description and either a buy button or a purchased mark.
 * Taps raise BuyRequested, and the card changes only when the store reports a purchase or a new
 * price. Those reports go through virtual handlers, so a derived card can react in its own way.
 */
#include "game/ui/cards/product_panel.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

// Relies on the order of the ids: kNoAds is included and kFirstCoinPack is not.
bool IsInBundle(int productId) {
    return productId >= ProductId::kNoAds && productId < ProductId::kFirstCoinPack;
}

}  // namespace

ProductPanel::ProductPanel(std::string_view iconRegion, int productId, std::string_view descriptionKey,
                           std::string_view titleKey, bool purchased, std::string name)
    : CardPanel(UiStyle::DialogFrameSize, UiStyle::DialogFrameColor, std::move(name)), productId_(productId) {
    StoreManager& store = *StoreManager::Instance;
    buyButton_ = AddAtFoot(
        *this, UiStyle::CreateGreenTextButton(
                   productId == ProductId::kRestore ? "Restore"_text : store.GetPriceText(productId),
                   UiStyle::TitleFont, "Buy"));
    lifetime_ += buyButton_->Click.Subscribe([this] { BuyRequested.Raise(productId_); });
    // The mark takes the button's place, and SetPurchased shows one or the other. IsPurchased
    // reads the mark's visibility, so there is no separate flag.
    purchasedMark_ =
        AddImage(*this, "mark_purchased"_region, Centred(buyButton_->GetCentreX(), buyButton_->GetCentreY()));
    SetPurchased(purchased);

    const auto title = AddLabel(*this, titleKey, TopCentre(GetMiddle(), UiStyle::DialogFrameHeaderY),
                                DarkText(UiStyle::TitleFont));
    icon_ = AddImage(*this, iconRegion, TopCentre(GetMiddle(), title->GetBottom() + 30));
    // Centres the description between icon and button. With the icon ending at 200 and the button
    // at 300, the centre is 250 and the text may be 90 high.
    const float room = buyButton_->GetY() - icon_->GetBottom();
    AddLabel(*this, descriptionKey, Centred(GetMiddle(), icon_->GetBottom() + room / 2),
             DarkText(UiStyle::CaptionFont, room - 10));

    following_ += store.Purchased.Subscribe([this](int id) { OnPurchaseCompleted(id); });
    following_ += store.PriceChanged.Subscribe([this](const PriceInfo& info) { OnPriceChanged(info); });
}

void ProductPanel::OnPurchaseCompleted(int productId) {
    // Buying the bundle also marks the products it contains.
    if (productId == productId_ || (productId == ProductId::kBundle && IsInBundle(productId_)))
        SetPurchased(true);
}

void ProductPanel::OnPriceChanged(const PriceInfo& info) {
    // The restore button carries a word, which a price must not overwrite.
    if (info.id == productId_ && productId_ != ProductId::kRestore) buyButton_->SetText(info.priceText);
}

void ProductPanel::SetPurchased(bool purchased) {
    buyButton_->SetVisible(!purchased);
    purchasedMark_->SetVisible(purchased);
}

}  // namespace game
