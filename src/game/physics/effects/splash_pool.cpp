/*
 * Shows short-lived splashes from a fixed pool that is allocated in the constructor. Emit moves a
 * splash from the free list to the end of the active list, and each tick grows the active ones and
 * returns those that have ended. Both lists point into splashes_, which therefore must not
 * reallocate. Growth and expiry need Start, which subscribes to the ticks.
 */
#include "game/physics/effects/splash_pool.hpp"

#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr float kFirstScale = 0.25f;
constexpr float kLastScale = 0.5f;
/// The highest layer beneath the cars.
constexpr auto kLayer = static_cast<LevelLayer>(4);

}  // namespace

SplashPool::SplashPool() : splashContainer_(std::make_shared<DisplayNode>(RectangleF::Infinite)) {
    LevelNodes::GetLayers().AddToLayer(splashContainer_, kLayer);
    // Made once, so that the pointers to them hold; neither list grows past the pool.
    splashes_.reserve(kPoolSize);
    active_.reserve(kPoolSize);
    free_.reserve(kPoolSize);
    for (int made = 0; made < kPoolSize; ++made) {
        Particle& splash = splashes_.emplace_back(*splashContainer_, "rain_splash"_region);
        splash.SetVisible(false);
        free_.push_back(&splash);
    }
}

void SplashPool::Start() {
    ticks_ = FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { OnFrameTick(time); });
}

void SplashPool::Emit(float x, float y) {
    if (free_.empty()) return;
    Particle& splash = *free_.back();
    free_.pop_back();
    splash.SetPosition(x, y);
    splash.SetScale(kFirstScale);
    splash.SetVisible(true);
    // The scale to grow towards; halfway through its life a splash is at 0.375.
    splash.size = kLastScale;
    splash.age = TimeSpan::Zero();
    // Appended, so that the list stays sorted by age, which the removal in OnFrameTick depends on.
    active_.push_back(&splash);
}

void SplashPool::Detach() {
    ticks_.Reset();
    // With both lists empty, a later Emit finds nothing free and returns.
    active_.clear();
    active_.shrink_to_fit();
    free_.clear();
    free_.shrink_to_fit();
}

void SplashPool::OnFrameTick(const GameTime& time) {
    for (Particle* splash : active_) {
        splash->age += time.elapsed;
        splash->SetScale(kFirstScale + splash->GetProgress(kSplashLifetime) * (splash->size - kFirstScale));
    }
    // They were started in turn, so the ended ones are at the front.
    std::size_t ended = 0;
    // Stops at the first splash still alive, as those behind it are no older. One that has ended
    // was scaled past its final size above, but is hidden in the same tick.
    while (ended < active_.size() && active_[ended]->age > kSplashLifetime) {
        active_[ended]->SetVisible(false);
        free_.push_back(active_[ended]);
        ++ended;
    }
    active_.erase(active_.begin(), active_.begin() + static_cast<std::ptrdiff_t>(ended));
}

}  // namespace game
