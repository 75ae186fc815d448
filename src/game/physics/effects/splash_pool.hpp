#pragma once

#include <vector>

#include "game/physics/effects/particle.hpp"

namespace game {

/// The rings that raindrops leave on the ground.
class SplashPool {
public:
    SplashPool();

    void Start();
    /// Does nothing while all the splashes are in use.
    void Emit(Vector2 position);
    void Detach() { ticks_.Reset(); }

private:
    void OnFrameTick(const GameTime& time);

    DisplayNodePtr container_;
    std::vector<Particle> splashes_;  // the hidden ones are free
    Subscription ticks_;
};

}  // namespace game
