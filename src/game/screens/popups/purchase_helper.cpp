/*
 * Runs the offer of gems with one popup that is shown again each time. Its own events are followed
 * through lifetime_ until Release, the store and the videos through attached_ between Attach and
 * Detach. A purchase, a watched video and the popup's request to close all end in Close.
 */
#include "game/screens/popups/purchase_helper.hpp"

#include <memory>
#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/store_popup.hpp"
#include "game/services/store/product_id.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {

PurchaseHelper::PurchaseHelper(float x, float y) : popup_(std::make_shared<StorePopup>(x, y)) {
    lifetime_ += popup_->Closed.Subscribe([this] { Close(); });
    lifetime_ +=
        popup_->BuyClicked.Subscribe([] { StoreManager::Instance->PurchaseItem(ProductId::kSecondaryPack); });
    lifetime_ += popup_->VideoClicked.Subscribe([this] { video_.Start(); });
}

PurchaseHelper::~PurchaseHelper() = default;

void PurchaseHelper::Show() {
    if (popup_ && !popup_->GetParent()) EngineServices::UiHost->Show(popup_);
}

void PurchaseHelper::Attach() {
    // Drops the earlier handlers first, so a repeated Attach does not double them.
    Detach();
    if (!popup_) return;
    StoreManager& store = *StoreManager::Instance;
    attached_ += store.PriceChanged.Subscribe([this](const PriceInfo& price) {
        // A popup that is not open can be skipped, as it refreshes itself when shown.
        if (price.id == ProductId::kSecondaryPack && popup_->GetParent()) popup_->Refresh();
    });
    attached_ += store.Purchased.Subscribe([this](int productId) {
        if (productId == ProductId::kSecondaryPack) Close();
    });
    attached_ += video_.Follow([this] {
        // Paid before Close, so whoever handles Finished sees the new balance.
        Wallet::Instance->AddSecondary(StorePopup::kVideoGems);
        Close();
    });
}

void PurchaseHelper::Detach() {
    attached_.Clear();
}

void PurchaseHelper::Release() {
    Detach();
    lifetime_.Clear();
    // Emptying popup_ turns later calls of Show and Attach into no-ops.
    if (const auto popup = std::exchange(popup_, nullptr)) popup->Release();
}

void PurchaseHelper::Close() {
    // Finished is raised only for a popup that is open, so a purchase completed after it has
    // closed does not raise it again.
    if (!popup_->GetParent()) return;
    DismissPopup(*popup_);
    Finished.Raise();
}

}  // namespace game
