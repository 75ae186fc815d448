#pragma once

#include <vector>

#include "game/physics/effects/particle.hpp"

namespace game {

/// The rings that raindrops leave on the ground: a fixed number of them, reused oldest first.
class SplashPool {
public:
    static constexpr int kPoolSize = 25;
    static constexpr TimeSpan kSplashLifetime = TimeSpan::FromSeconds(0.2);

    SplashPool();
    SplashPool(const SplashPool&) = delete;
    SplashPool& operator=(const SplashPool&) = delete;

    void Start();
    /// Does nothing while all the splashes are in use.
    void Emit(float x, float y);
    /// Stops them where they are.
    void Detach();

    /// Oldest first.
    const std::vector<Particle*>& GetActive() const { return active_; }
    const std::vector<Particle*>& GetFree() const { return free_; }
    const DisplayNodePtr& GetSplashContainer() const { return splashContainer_; }

private:
    void OnFrameTick(const GameTime& time);

    std::vector<Particle> splashes_;
    std::vector<Particle*> active_;
    std::vector<Particle*> free_;
    DisplayNodePtr splashContainer_;
    Subscription ticks_;
};

}  // namespace game
