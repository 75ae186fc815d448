#include "game/screens/offers/item_purchase_flow.hpp"

#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/prize_box.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/album/drag_pieces_popup.hpp"
#include "game/screens/offers/item_offer_screen.hpp"
#include "game/screens/popups/purchase_helper.hpp"

namespace game {

ItemPurchaseFlow::ItemPurchaseFlow(bool directMode, float x, float y)
    : directMode_(directMode),
      offerScreen_(std::make_shared<ItemOfferScreen>(directMode)),
      piecePopup_(std::make_shared<DragPiecesPopup>()),
      purchaseHelper_(std::make_unique<PurchaseHelper>(x, y)) {
    lifetime_ += offerScreen_->BuyPressed.Subscribe([this] { OnBuy(); });
    lifetime_ +=
        offerScreen_->DeclinePressed.Subscribe([this] { EngineServices::UiHost->Close(offerScreen_); });
    lifetime_ += piecePopup_->Closed.Subscribe([this] { OnPiecesClosed(); });
}

ItemPurchaseFlow::~ItemPurchaseFlow() = default;

void ItemPurchaseFlow::Start(ItemKind kind) {
    currentKind_ = kind;
    offerScreen_->SetItem(kind);
    if (directMode_) {
        ProfileRoot::Items().BuyAndUse(kind);
    } else {
        EngineServices::UiHost->Show(offerScreen_);
    }
}

void ItemPurchaseFlow::Attach() {
    attachment_.Clear();  // attached twice, one box would be opened twice
    Inventory& inventory = ProfileRoot::Items();
    attachment_ += inventory.ItemUsed.Subscribe([this](ItemKind kind) { OnItemUsed(kind); });
    attachment_ += inventory.CurrencyShortfall.Subscribe([this] { purchaseHelper_->Show(); });
    piecePopup_->Attach();
    purchaseHelper_->Attach();
}

void ItemPurchaseFlow::Detach() {
    attachment_.Clear();
    if (piecePopup_) piecePopup_->Detach();
    if (purchaseHelper_) purchaseHelper_->Detach();
}

void ItemPurchaseFlow::Release() {
    Detach();
    lifetime_.Clear();
    offerScreen_.reset();
    if (const auto popup = std::move(piecePopup_)) popup->Release();
    if (const auto helper = std::move(purchaseHelper_)) helper->Release();
}

void ItemPurchaseFlow::OnBuy() {
    EngineServices::UiHost->Close(offerScreen_);
    ProfileRoot::Items().BuyAndUse(currentKind_);
}

void ItemPurchaseFlow::OnItemUsed(ItemKind kind) {
    PrizeBox box(ToPrizeBoxType(kind));
    box.Fill();
    piecePopup_->SetStack(std::move(box));
    usedKind_ = kind;
    EngineServices::UiHost->Show(piecePopup_);
}

void ItemPurchaseFlow::OnPiecesClosed() {
    EngineServices::UiHost->Close(piecePopup_);
    ItemUseFinished.Raise(usedKind_);
}

}  // namespace game
