#pragma once

#include <functional>

#include "base/subscription.hpp"
#include "game/prelude.hpp"

namespace game {

/// Pays for a video only if it was started here, and only once. The scene is deactivated while it plays, so
/// its owner has to go on following meanwhile.
class RewardedVideo {
public:
    void Start();
    [[nodiscard]] Subscription Follow(std::function<void()> watched);

private:
    bool started_ = false;
    Subscription ended_;
};

}  // namespace game
