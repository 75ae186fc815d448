#include "game/screens/popups/rewarded_video.hpp"

#include <functional>
#include <utility>

#include "base/subscription.hpp"
#include "game/core/pacing/pacing_service.hpp"

namespace game {

void RewardedVideo::Start() {
    started_ = true;
    // A video that is broken off must not leave its reward to somebody else's.
    ended_ = PacingService::Instance->Resumed.Subscribe([this] { started_ = false; });
    PacingService::Instance->RunFixedBreak();
}

Subscription RewardedVideo::Follow(std::function<void()> watched) {
    return PacingService::Instance->Notice.Subscribe([this, watched = std::move(watched)] {
        if (std::exchange(started_, false)) watched();
    });
}

}  // namespace game
