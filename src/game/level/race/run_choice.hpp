#pragma once

#include <memory>
#include <string>

#include "game/core/level/level_format.hpp"
#include "game/progression/rewards/reward.hpp"

namespace game {

/// One of the stakes that a race can be driven for. The cost and the reward are in the secondary currency.
struct RunChoice {
    RunChoice(std::string name, int rewardAmount, int cost, std::string icon)
        : name(std::move(name)),
          icon(std::move(icon)),
          reward(std::make_shared<SecondaryReward>(rewardAmount)),
          cost(cost) {}

    int GetRewardAmount() const { return reward->GetAmount(); }
    /// Pays the reward.
    void Complete() const { reward->Claim(); }

    std::string name;  ///< a translation key
    std::string levelSet = level_format::kRaceLevelSet;
    std::string icon;  ///< an atlas region
    std::shared_ptr<Reward> reward;
    int id = 0;
    int levelCount = 30;
    int cost;
};

}  // namespace game
