/*
 * Ties a screen's purchase flow to the time it is shown. CreateFlow must run before the first
 * OnShown or OpenBox, since both use the flow without checking for it.
 */
#include "game/screens/album/item_screen_base.hpp"

#include <memory>
#include <utility>

#include "base/subscription.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/offers/item_purchase_flow.hpp"

namespace game {

void ItemScreenBase::UnloadContent() {
    ReleaseFlow();
    MenuScreenBase::UnloadContent();
}

void ItemScreenBase::CreateFlow(bool directMode, const UiElement& anchor) {
    flow_ = std::make_shared<ItemPurchaseFlow>(directMode, anchor.GetX(), anchor.GetY());
    lifetime_ += flow_->ItemUseFinished.Subscribe([this] { Refresh(); });
}

void ItemScreenBase::ReleaseFlow() {
    // Clearing runs the Detach registered in OnShown, so the flow is detached before it is
    // released. The exchange leaves null behind, which makes a repeated call harmless.
    whileShown_.Clear();
    if (const auto flow = std::exchange(flow_, nullptr)) flow->Release();
}

void ItemScreenBase::OpenBox(ItemKind kind) {
    if (!ProfileRoot::Items().TryUse(kind)) flow_->Start(kind);
}

void ItemScreenBase::OnShown() {
    // Only while shown: with both screens' flows attached, one item would open two boxes.
    flow_->Attach();
    // The callback holds its own pointer, so it does not depend on flow_.
    whileShown_ += Subscription::OnReset([flow = flow_] { flow->Detach(); });
    Refresh();
}

}  // namespace game
