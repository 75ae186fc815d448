#pragma once

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// Offers a player who is short of coins the smallest coin pack that would do.
class CoinShortfallOffer {
public:
    /// With whether the player accepted, and the pack's product id.
    static inline Event<bool, int> Answered;

    static void Show(int balance, int price);
};

}  // namespace game
