#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "game/prelude.hpp"

namespace game {

class Product31OfferScreen;

/// Decides whether the player may be shown the way to the bay, and offers to sell that when they may not.
class ExtraAccessGate {
public:
    ExtraAccessGate();

    /// The player wants to buy. Finished does not follow: the owner runs the purchase and decides.
    Event<> BuyRequested;
    /// Whether access was granted.
    Event<bool> Finished;

    /// Takes a free use if it needs one, and does not save.
    void Request();
    void Release();

private:
    std::shared_ptr<Product31OfferScreen> offerPanel_;
    Lifetime lifetime_;
};

}  // namespace game
