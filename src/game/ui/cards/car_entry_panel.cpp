/*
 * Builds the store card of one car and keeps it in step with the store and the catalogue. A tap on
 * Buy only starts a purchase; the store's Purchased event then selects the car, and the
 * catalogue's events lead to Refresh, which picks the button or marker to show. The entry is held
 * by plain pointer, so it has to outlive the card.
 */
#include "game/ui/cards/car_entry_panel.hpp"

#include <algorithm>

#include "base/content_names.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/profile_root.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/cards/car_picture.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {

CarEntryPanel::CarEntryPanel(CarCatalogEntry& entry)
    : CardPanel(UiStyle::CardSize, UiStyle::CardColor, "CarEntry"), entry_(&entry) {
    const Vector2 carCentre(GetMiddle(), GetHeight() / 2 - 75);
    const auto picture = Add<CarPicture>(entry, UiStyle::TextColor);
    picture->SetPosition(carCentre);
    AddLabel(*this, entry.GetName(), TopCentre(GetMiddle(), 20), DarkText(UiStyle::TitleFont));

    // Both buttons go to the foot of the card, which works because Refresh leaves at most one of
    // them visible.
    selectButton_ =
        AddAtFoot(*this, UiStyle::CreateBlueTextButton("Select"_text, UiStyle::TitleFont, "Select"));
    // The clicks hang on lifetime_ and not on following_, so they still work after Release.
    lifetime_ += selectButton_->Click.Subscribe([this] { ProfileRoot::Cars().Select(*entry_); });
    buyButton_ = AddAtFoot(*this, UiStyle::CreateGreenButton("Buy"));
    lifetime_ += buyButton_->Click.Subscribe([this] { Buy(); });
    BuildPrice();
    selectedMarker_ =
        AddImage(*this, "mark_selected"_region, Centred(buyButton_->GetCentreX(), buyButton_->GetCentreY()));

    // Comes after both buttons and the marker are made, as it sets the visibility of all three.
    Refresh();
    BuildFeatureRows(picture->GetShadowBottom() + 45);
    Follow();
}

void CarEntryPanel::BuildPrice() {
    const std::string text = StoreManager::Instance->GetPriceText(entry_->GetCode());
    // Either panel is kept as a TextPanel, so a later price change can set the text without asking
    // for the kind.
    if (entry_->GetPriceKind() == PriceKind::Coins) {
        price_ = buyButton_->Add<IconTextPanel>(UiStyle::LabelFont, text, UiStyle::CoinIcon, 1.0f);
    } else {
        price_ = buyButton_->Add<TextPanel>(UiStyle::LabelFont, text);
    }
    const float width = buyButton_->GetWidth();
    price_->SetPlacement(Centred(width / 2, buyButton_->GetHeight() - 25), width - 20);
    AddLabel(*buyButton_, "Buy"_text, Centred(width / 2, 20),
             {UiStyle::CaptionFont, Color::White, width - 20});
}

// Each row starts 20 below the one before, whatever its height. An icon 40 high beside a label 44
// high makes a row of 44: the icon moves down by 2, and the next row starts 64 further on.
void CarEntryPanel::BuildFeatureRows(float startY) {
    float y = startY;
    for (const CarFeature& feature : entry_->GetFeatures()) {
        const auto icon =
            AddImage(*this, feature.present ? "feature_yes"_region : "feature_no"_region, TopLeft(10, y));
        const auto label =
            AddLabel(*this, feature.GetText(), TopLeft(icon->GetRight() + 5, y),
                     {UiStyle::CaptionFont, UiStyle::TextColor, GetWidth() - icon->GetRight() - 10, 44});
        // Icon and text stand centred on one line, as high as the higher of the two.
        const float rowHeight = std::max(icon->GetHeight(), label->GetHeight());
        icon->SetPosition(icon->GetX(), y + rowHeight / 2 - icon->GetHeight() / 2);
        label->SetPlacement(MiddleLeft(label->GetX(), y + rowHeight / 2));
        y += rowHeight + 20;
    }
}

// The store's events concern any product, so the first two handlers compare the id with this
// card's car before they act.
void CarEntryPanel::Follow() {
    following_ += StoreManager::Instance->Purchased.Subscribe([this](int productId) {
        if (productId == entry_->GetCode()) ProfileRoot::Cars().Select(*entry_);
    });
    following_ += StoreManager::Instance->PriceChanged.Subscribe([this](const PriceInfo& info) {
        if (info.id == entry_->GetCode()) price_->SetText(info.priceText);
    });
    following_ += ProfileRoot::Cars().SelectionChanged.Subscribe([this] { Refresh(); });
    following_ += ProfileRoot::Cars().EntryUnlocked.Subscribe([this] { Refresh(); });
}

void CarEntryPanel::Buy() {
    // Coin prices are paid from within the game; any other kind goes through the store's purchase.
    if (entry_->GetPriceKind() == PriceKind::Coins) {
        StoreManager::Instance->BuyWithCoins(entry_->GetCode());
    } else {
        StoreManager::Instance->PurchaseItem(entry_->GetCode());
    }
}

void CarEntryPanel::Refresh() {
    const bool unlocked = entry_->IsUnlocked();
    // Compares addresses, so the entry must be the catalogue's own object; a copy of it would
    // never count as selected.
    const bool selected = &ProfileRoot::Cars().GetSelected() == entry_;
    // A locked car shows Buy alone, an unlocked one Select, and the selected one just the marker.
    buyButton_->SetVisible(!unlocked);
    selectButton_->SetVisible(unlocked && !selected);
    selectedMarker_->SetVisible(unlocked && selected);
}

}  // namespace game
