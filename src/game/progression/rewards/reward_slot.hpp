#pragma once

#include <memory>
#include <string>

#include "game/progression/rewards/reward.hpp"

namespace engine {
class ImageElement;
}

namespace game {

/// What one card of the prize board hides. Copies share the reward.
class RewardSlot {
public:
    RewardSlot(std::shared_ptr<Reward> reward, std::string iconName)
        : reward_(std::move(reward)), iconName_(std::move(iconName)) {}

    const std::shared_ptr<Reward>& GetReward() const { return reward_; }
    const std::string& GetIconName() const { return iconName_; }
    RewardKind GetKind() const { return reward_->GetKind(); }

    std::shared_ptr<ImageElement> CreateIcon() const;
    /// Translated.
    std::string GetLabel() const;

    /// Gives the reward, and does not save.
    void Claim() const { reward_->Claim(); }

private:
    std::shared_ptr<Reward> reward_;
    std::string iconName_;
};

}  // namespace game
