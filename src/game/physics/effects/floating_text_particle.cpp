/*
 * Plays a label that rises 100 units in two seconds and fades over the last part. Attach puts it
 * in the level, then each showing takes a Spawn, which sets place and full alpha, followed by a
 * Play. The animation drives OnProgress until it ends, hides the label and raises Finished.
 */
#include "game/physics/effects/floating_text_particle.hpp"

#include "engine/animation/animation_handle.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"

namespace game {
namespace {

constexpr float kScale = 0.7f;
constexpr TimeSpan kRiseTime = TimeSpan::FromSeconds(2);
constexpr float kRise = 100;       // display units
constexpr float kFadeFrom = 0.6f;  // of the rise

}  // namespace

FloatingTextParticle::FloatingTextParticle()
    : labelContainer_(std::make_shared<DisplayNode>(RectangleF::Infinite)),
      labelSprite_(labelContainer_->Add<SpriteNode>(LevelNodes::GetRegion("praise"_region))) {
    labelSprite_->SetUniformScale(kScale);
    const auto onRisen = [this] {
        // Hidden before the event is raised, so that a handler which plays the label again does
        // not have it hidden afterwards.
        labelSprite_->SetVisible(false);
        Finished.Raise();
    };
    riseAnimation_ =
        std::make_shared<AnimationHandle>(kRiseTime, RepeatMode::Once, onRisen, EasingKind::EaseOut,
                                          [this](float progress) { OnProgress(progress); });
}

void FloatingTextParticle::Attach() {
    LevelNodes::GetLayers().AddToLayer(labelContainer_, LevelLayer::Weather);
    labelSprite_->SetVisible(false);
}

void FloatingTextParticle::Spawn(float x, float y) {
    labelSprite_->SetPosition(x, y);
    labelSprite_->SetAlpha(1);
    startY_ = y;
}

void FloatingTextParticle::Play() {
    labelSprite_->SetVisible(true);
    riseAnimation_->Start();
}

void FloatingTextParticle::Detach() {
    // The animation's callbacks hold a bare this, so it is stopped here, also on destruction.
    riseAnimation_->Stop();
    labelContainer_->SetParent(nullptr);
}

void FloatingTextParticle::OnProgress(float progress) {
    // At progress 0.8 alpha is 1 - 0.2 / 0.4 = 0.5. Below 0.6 it is left alone, so a replay relies
    // on Spawn to restore it.
    if (progress >= kFadeFrom) labelSprite_->SetAlpha(1 - (progress - kFadeFrom) / (1 - kFadeFrom));
    labelSprite_->SetY(startY_ - kRise * progress);
}

}  // namespace game
