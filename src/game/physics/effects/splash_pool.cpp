#include "game/physics/effects/splash_pool.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr int kPoolSize = 25;
constexpr TimeSpan kSplashLifetime = TimeSpan::FromSeconds(0.2);
constexpr float kFirstScale = 0.25f;
constexpr float kLastScale = 0.5f;
/// The highest layer beneath the cars.
constexpr auto kLayer = static_cast<LevelLayer>(4);

}  // namespace

SplashPool::SplashPool() : container_(std::make_shared<DisplayNode>(RectangleF::Infinite)) {
    LevelNodes::GetLayers().AddToLayer(container_, kLayer);
    for (int made = 0; made < kPoolSize; ++made) {
        Particle& splash = splashes_.emplace_back(*container_, "rain_splash"_region);
        splash.sprite->SetVisible(false);
    }
}

void SplashPool::Start() {
    ticks_ = FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { OnFrameTick(time); });
}

void SplashPool::Emit(Vector2 position) {
    const auto free =
        std::ranges::find_if(splashes_, [](const Particle& splash) { return !splash.sprite->IsVisible(); });
    if (free == splashes_.end()) return;
    free->age = TimeSpan::Zero();
    free->sprite->SetPosition(position);
    free->sprite->SetUniformScale(kFirstScale);
    free->sprite->SetVisible(true);
}

void SplashPool::OnFrameTick(const GameTime& time) {
    for (Particle& splash : splashes_) {
        if (!splash.sprite->IsVisible()) continue;
        splash.age += time.elapsed;
        splash.sprite->SetUniformScale(
            std::lerp(kFirstScale, kLastScale, splash.GetProgress(kSplashLifetime)));
        splash.sprite->SetVisible(splash.age <= kSplashLifetime);
    }
}

}  // namespace game
