/*
 * Shows a pack of gems and, if a video is available, a second card beside it, with a title above
 * and the balance where the owner wants it. Clicks are passed on as events; buying and paying are
 * left to the listener. What can change between openings is read in Refresh, which also arranges
 * the cards.
 */
#include "game/screens/popups/store_popup.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/content_names.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/money_text.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_catalog_item.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/cards/styled_dialog_frame.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// Units.
constexpr float kCardGap = 30;
constexpr float kTitleGap = 16;
constexpr float kTitleWidth = 800;
// How far the cards sit below the middle. The constructor places the title by it and Refresh the
// cards, so both have to use the same value.
constexpr float kCardsDrop = 50;

}  // namespace

StorePopup::StorePopup(float x, float y) : PopupBase("StorePopup") {
    const auto back = AddAt(*this, UiStyle::CreateTabButton(), {UiStyle::CornerButtonPosition});
    lifetime_ += back->Click.Subscribe([this] { RequestClose(); });
    back_ = back;
    balance_ = AddAt(*this, std::make_shared<SecondaryCurrencyButton>(false, false), TopLeft(x, y));
    balance_->SetPlaysPressSound(false);
    pack_ = Add<StyledDialogFrame>("GemPack", "store_gems"_region, true);
    lifetime_ += pack_->ButtonClicked.Subscribe([this] { BuyClicked.Raise(); });
    video_ = AddVideoCard();
    // The top edge that Refresh will give the cards: with a card 300 high on a screen of 640 it is
    // 170 + 50 = 220, and the title ends 16 above that.
    const float cardsTop = (GetHeight() - pack_->GetHeight()) / 2 + kCardsDrop;
    // The title is centred on the screen, so keeping clear of the balance costs room on both
    // sides. With a width of 1000 and the balance at 800, it gets 2 * (800 - 16 - 500) = 568.
    const auto title =
        AddLabel(*this, "You need more gems"_text, BottomCentre(GetWidth() / 2, cardsTop - kTitleGap),
                 {UiStyle::TitleFont, Color::White, kTitleWidth});
    // On a low screen the title stands beside the balance, and a long one shrinks to keep clear of it.
    if (title->GetY() < balance_->GetBottom())
        title->SetRoom(std::min(kTitleWidth, 2 * (balance_->GetX() - kTitleGap - GetWidth() / 2)));
    // Runs at every opening, so the price and the video card are up to date even if the popup was
    // away for a while.
    lifetime_ += Shown.Subscribe([this] { Refresh(); });
}

UiElementPtr StorePopup::AddVideoCard() {
    const auto card = AddChild(UiStyle::CreatePanel(UiStyle::DialogFrameSize, UiStyle::DialogFrameColor));
    const float centre = card->GetWidth() / 2;
    // The same constant that PurchaseHelper pays out, so the card and the reward agree.
    AddGemAmount(*card, MoneyText(kVideoGems), TopCentre(centre, UiStyle::DialogFrameHeaderY),
                 {UiStyle::ValueFont, UiStyle::TextColor});
    AddImage(*card, "store_video"_region, CentredIn(*card));
    const auto button = AddAtFoot(
        *card, std::make_shared<StyledIconButton>("icon_video_white"_region, UiStyle::BlueButtonColor,
                                                  UiStyle::BlueButtonPressedColor, UiStyle::PopupButtonSize.x,
                                                  UiStyle::PopupButtonSize.y, "Video"));
    lifetime_ += button->Click.Subscribe([this] { VideoClicked.Raise(); });
    return card;
}

void StorePopup::Refresh() {
    const StoreManager& store = *StoreManager::Instance;
    const StoreCatalogItem* item = store.FindCatalogueItem(ProductId::kSecondaryPack);
    // The amount is 0 while the catalogue has no entry for the pack.
    pack_->SetContent(store.GetPriceText(ProductId::kSecondaryPack), item ? item->GetAmount() : 0);
    video_->SetVisible(PacingService::IsFixedZoneAvailable());
    // A hidden video card is left out of the row, so the pack then stands in the middle alone.
    std::vector<UiElementPtr> cards = {pack_};
    if (video_->IsSelfVisible()) cards.push_back(video_);
    ArrangeRow(cards, kCardGap, Centred(GetWidth() / 2, GetHeight() / 2 + kCardsDrop));
}

void StorePopup::Release() {
    // After this the buttons raise no more events and Shown no longer refreshes.
    lifetime_.Clear();
    balance_->Release();
}

bool StorePopup::HandleBack() {
    RequestClose();
    return true;
}

FocusGrid StorePopup::GetGrid() {
    // The back button has a row of its own above the cards.
    return {{back_}, {pack_, video_}};
}

UiElement* StorePopup::GetFocusedElement() {
    // The pack is in the row whatever happens, while the video card may be hidden.
    return pack_.get();
}

}  // namespace game
