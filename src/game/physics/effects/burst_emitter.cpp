#include "game/physics/effects/burst_emitter.hpp"

#include <algorithm>

#include "base/random_source.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {
namespace {

constexpr int kFlashCount = 5;
constexpr TimeSpan kFlashTime = TimeSpan::FromMilliseconds(150);
constexpr TimeSpan kEmitInterval = TimeSpan::FromMilliseconds(95);
constexpr float kSmallestScale = 0.8f;

}  // namespace

BurstEmitter::BurstEmitter(UiElement& element)
    : ParticleEmitterBase(kFlashTime, kFlashCount, "burst_flash"_region) {
    container_ = element.GetNode().shared_from_this();
}

void BurstEmitter::Prepare() {
    for (int made = 0; made < kFlashCount; ++made) waiting_.push_back(CreateParticle());
    ShowNext();
    emitClock_ = TimeSpan::Zero();
}

void BurstEmitter::ShowNext() {
    waiting_.back().sprite->SetVisible(true);
    particles_.push_back(std::move(waiting_.back()));
    waiting_.pop_back();
}

void BurstEmitter::ResetParticle(Particle& flash) {
    RandomSource& random = RandomSource::Shared();
    const float scale = container_->GetScaleX();
    const int reach =
        scale == 0 ? 0
                   : static_cast<int>(std::max(container_->GetWidth(), container_->GetHeight()) / scale) / 4;
    flash.sprite->SetPosition(Vector2{random.Next(-reach, reach), random.Next(-reach, reach)});
    flash.sprite->SetUniformScale(kSmallestScale + random.NextFloat());
    flash.sprite->SetVisible(false);
}

void BurstEmitter::UpdateParticles(TimeSpan elapsed) {
    for (Particle& flash : particles_) {
        flash.age += elapsed;
        const float left = std::max(1 - flash.GetProgress(kFlashTime), 0.0f);
        flash.sprite->SetAlpha(left);
        flash.sprite->SetUniformScale(left);
    }
}

void BurstEmitter::OnFrameTick(const GameTime& time) {
    UpdateParticles(time.elapsed);
    std::erase_if(particles_, [](const Particle& flash) { return flash.age > kFlashTime; });
    emitClock_ += time.elapsed;
    if (emitClock_ <= kEmitInterval || waiting_.empty()) return;
    emitClock_ -= kEmitInterval;
    ShowNext();
}

}  // namespace game
