/*
 * Shrinks the outcome picture from five times its size to its normal size while fading it in, then
 * holds it and raises Finished. The constructor starts the chain and each later stage is begun by
 * the completion of the one before, so the owner only has to listen. A win adds bursts, a sound
 * and a jolt between zoom and hold: Finished then comes after 750 + 400 + 1000 = 2150 ms,
 * otherwise after 1750 ms.
 */
#include "game/screens/race/run_outcome_banner.hpp"

#include <functional>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr float kStartScale = 5;
constexpr TimeSpan kZoomTime = TimeSpan::FromMilliseconds(750);
constexpr TimeSpan kHoldTime = TimeSpan::FromMilliseconds(1000);

struct Burst {
    const char* region;
    float scale;
    TimeSpan time;
};

constexpr Burst kInnerBurst{"outcome_burst_1"_region, 2, TimeSpan::FromMilliseconds(250)};
constexpr Burst kOuterBurst{"outcome_burst_2"_region, 3, TimeSpan::FromMilliseconds(400)};

/// Units downwards; they add up to nothing.
constexpr float kJoltSteps[] = {8, -14, 6};
constexpr TimeSpan kJoltStepTime = TimeSpan::FromMilliseconds(50);

// `won` is tested first, so it wins if both flags are set.
const char* GetOutcomeRegion(bool won, bool lost) {
    if (won) return "outcome_won"_region;
    return lost ? "outcome_lost"_region : "outcome_slower"_region;
}

void PlayBurst(UiElement& banner, const Burst& burst, std::function<void()> completion = {}) {
    const auto image = AddImage(banner, burst.region, CentredIn(banner));
    // Growth and fade share one duration, so the picture has vanished just as it reaches its full
    // scale.
    image->Animate<ScaleTween>(burst.time, burst.scale, std::move(completion), EasingKind::EaseOut);
    image->Animate<FadeTween>(burst.time, 0.0f, EasingKind::EaseOut);
}

}  // namespace

RunOutcomeBanner::RunOutcomeBanner(bool won, bool lost) : UiElement("RunOutcomeBanner") {
    SetSize(ScreenSize());
    image_ = AddImage(*this, GetOutcomeRegion(won, lost), CentredIn(*this), kStartScale);
    image_->SetOpacity(0);
    image_->Animate<ScaleTween>(kZoomTime, 1.0f, EasingKind::EaseIn);
    image_->Animate<FadeTween>(
        kZoomTime, 1.0f, [this, won] { won ? Celebrate() : FinishAfterDelay(); }, EasingKind::EaseIn);
}

void RunOutcomeBanner::Celebrate() {
    PlayBurst(*this, kInnerBurst);
    // Only the longer burst carries the completion, so the hold begins when both are over.
    PlayBurst(*this, kOuterBurst, [this] { FinishAfterDelay(); });
    AudioManager::Instance->Play(SoundNames::kBannerWin);
    Jolt(0);
}

// Each step starts the next from its completion. The picture's offset goes 8, -6, 0, so it ends
// where it began after 150 ms, well within the outer burst.
void RunOutcomeBanner::Jolt(std::size_t step) {
    if (step == std::size(kJoltSteps)) return;
    image_->Animate<MoveByTween>(kJoltStepTime, Vector2{0, kJoltSteps[step]},
                                 [this, step] { Jolt(step + 1); });
}

void RunOutcomeBanner::FinishAfterDelay() {
    lifetime_ += EngineServices::Scheduler->After(kHoldTime, [this] { Finished.Raise(); });
}

}  // namespace game
