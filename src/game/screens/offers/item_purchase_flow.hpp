#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "game/prelude.hpp"
#include "game/progression/inventory/item_kind.hpp"

namespace game {

class DragPiecesPopup;
class ItemOfferScreen;
class PurchaseHelper;

/// Buys a prize box for gems and opens it: the question, the payment, and the popup with its pieces.
/// While attached it also shows the pieces of boxes that anybody else opens.
class ItemPurchaseFlow {
public:
    /// Direct mode buys without asking. The position is that of the balance in the offer of more gems.
    ItemPurchaseFlow(bool directMode, float x, float y);
    ~ItemPurchaseFlow();

    /// The popup with the pieces has been closed.
    Event<ItemKind> ItemUseFinished;

    void Start(ItemKind kind);
    void Attach();
    void Detach();
    void Release();

private:
    void OnBuy();
    void OnItemUsed(ItemKind kind);
    void OnPiecesClosed();

    bool directMode_;
    ItemKind currentKind_{};
    ItemKind usedKind_{};
    std::shared_ptr<ItemOfferScreen> offerScreen_;
    std::shared_ptr<DragPiecesPopup> piecePopup_;
    std::unique_ptr<PurchaseHelper> purchaseHelper_;
    Lifetime attachment_;
    Lifetime lifetime_;
};

}  // namespace game
