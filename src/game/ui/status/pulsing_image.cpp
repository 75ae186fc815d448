/*
 * Runs two independent effects on one button: a breathing tween on the picture, and a highlight
 * above it that a repeating timer fades in and out. Emptying flashTimer_ ends the second without
 * touching the first.
 */
#include "game/ui/status/pulsing_image.hpp"

#include "base/content_names.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr TimeSpan kBreathTime = TimeSpan::FromMilliseconds(400);
constexpr float kBreathScale = 0.95f;
constexpr TimeSpan kFlashInterval = TimeSpan::FromSeconds(3);
constexpr TimeSpan kFlashFadeTime = TimeSpan::FromMilliseconds(100);

}  // namespace

PulsingImage::PulsingImage() : ImageButton("Sale") {
    const auto picture = AddImage(*this, "sale"_region, {});
    SetSize(picture->GetSize());
    picture->Animate<ScaleTween>(kBreathTime, kBreathScale, RepeatMode::PingPong);
    // CentredIn reads this button's size, so SetSize has to come first.
    flash_ = AddImage(*this, "sale_highlight"_region, CentredIn(*this));
    flash_->SetOpacity(0);
    flashTimer_ = EngineServices::Scheduler->Every(kFlashInterval, [this] { PlayFlash(); });
}

void PulsingImage::PlayFlash() {
    // Fades in for 100 ms, then the completion callback fades out for another 100 ms, well inside
    // the 3 s interval.
    flash_->Animate<FadeTween>(kFlashFadeTime, 1.0f,
                               [flash = flash_.get()] { flash->Animate<FadeTween>(kFlashFadeTime, 0.0f); });
}

}  // namespace game
