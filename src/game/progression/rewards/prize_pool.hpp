#pragma once

#include <vector>

#include "game/progression/rewards/reward_slot.hpp"

namespace game {

/// Deals the cards of the prize board.
class PrizePool {
public:
    PrizePool();

    const std::vector<RewardSlot>& GetSlots() const { return slots_; }

    /// `count` slots in random order. Exactly one is a car, which the player may own already.
    std::vector<RewardSlot> Draw(int count) const;

private:
    std::vector<RewardSlot> slots_;
};

}  // namespace game
