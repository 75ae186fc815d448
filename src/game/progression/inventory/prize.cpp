/*
 * Builds reward prizes, ranks prizes by kind and ownership, and ties pieces to their pictures. A
 * piece and its set point at each other without owning, while a reward prize shares ownership of
 * its reward.
 */
#include "game/progression/inventory/prize.hpp"

#include <algorithm>

namespace game {
namespace {

std::shared_ptr<Reward> CreateReward(RewardPrizeType type, int amount) {
    switch (type) {
        case RewardPrizeType::CounterB: return std::make_shared<CounterBReward>(amount);
        case RewardPrizeType::Coins: return std::make_shared<CoinsReward>(amount);
        case RewardPrizeType::CounterA: return std::make_shared<CounterAReward>(amount);
        case RewardPrizeType::Secondary: return std::make_shared<SecondaryReward>(amount);
    }
    return nullptr;
}

int GetSortOrder(const Prize& prize) {
    // Asked before ownership, because a reward prize is marked owned from the start and would
    // otherwise rank 0 among the owned pieces.
    if (prize.GetCategory() == PieceCategory::Rewards) return 2;
    return prize.IsOwned() ? 0 : 1;
}

}  // namespace

std::unique_ptr<RewardPrize> Prize::CreateRewardPrize(RewardPrizeType type, int amount, std::string name) {
    auto reward = CreateReward(type, amount);
    return reward ? std::make_unique<RewardPrize>(std::move(name), std::move(reward)) : nullptr;
}

int Prize::CompareTo(const Prize& other) const {
    // An owned piece against a reward gives 0 - 2 = -2, clamped to -1.
    return std::clamp(GetSortOrder(*this) - GetSortOrder(other), -1, 1);
}

RewardPrize::RewardPrize(std::string name, std::shared_ptr<Reward> reward)
    : Prize(std::move(name), PieceCategory::Rewards), reward_(std::move(reward)) {
    SetOwned(true);
}

bool PieceSet::IsComplete() const {
    return std::ranges::all_of(pieces_, &Prize::IsOwned);
}

void PieceSet::Add(Prize& piece) {
    pieces_.push_back(&piece);
    // The piece keeps this address, so a set must not move once it has pieces.
    piece.SetSet(this);
}

}  // namespace game
