/*
 * Launches coins from a pile at short intervals and reports when the last has landed and its
 * sparkle has shrunk away. Start sets off LaunchNext, which schedules itself until the pile is
 * empty; each flight ends in Land, which swaps the coin for a sparkle. The count of unfinished
 * coins drops when a sparkle ends, not when a coin is launched.
 */
#include "game/screens/race/coin_burst.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "base/random_source.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Units, to either side.
constexpr float kPileScatter = 15;
constexpr float kLandingScatter = 50;

constexpr float kPileScale = 0.6f;
constexpr float kMidFlightScale = 0.8f;
constexpr float kLandingScale = 0.4f;
constexpr float kSparkleScale = 2;

constexpr TimeSpan kLaunchInterval = TimeSpan::FromMilliseconds(30);
constexpr TimeSpan kHalfFlightTime = TimeSpan::FromMilliseconds(300);
constexpr TimeSpan kSparkleTime = TimeSpan::FromMilliseconds(100);

// Each axis is drawn on its own, so the points fill a square: a reach of 15 gives -15 to 15 both
// ways.
Vector2 Scatter(float reach) {
    RandomSource& random = RandomSource::Shared();
    return {random.NextFloat(-reach, reach), random.NextFloat(-reach, reach)};
}

}  // namespace

CoinBurst::CoinBurst(int count, float displacement, UiElement& parent)
    : stage_(parent.Add("CoinBurst")), displacement_(displacement), unfinished_(count) {
    for (int i = 0; i < count; ++i) {
        pile_.push_back(AddImage(*stage_, UiStyle::GemIcon,
                                 Centred(parent.GetSize() / 2 + Scatter(kPileScatter)), kPileScale));
    }
}

CoinBurst::~CoinBurst() {
    stage_->SetParent(nullptr);
}

void CoinBurst::Start() {
    if (std::exchange(started_, true)) return;
    // LaunchNext needs at least one coin in the pile.
    if (pile_.empty()) return Completed.Raise();
    LaunchNext();
}

void CoinBurst::LaunchNext() {
    UiElement& coin = *pile_.back();
    // The stage still holds the coin as a child, so the reference stays valid.
    pile_.pop_back();
    // A displacement of -200 lands between -250 and -150 across, and up to 50 above or below the
    // start.
    const Vector2 way = Vector2{displacement_, 0} + Scatter(kLandingScatter);
    lifetime_ += StopOnRelease(coin.Animate<MoveByTween>(
        kHalfFlightTime * 2, way, [this, &coin] { Land(coin); }, EasingKind::EaseIn));
    // Grows from 0.6 to 0.8 in the first half of the flight and shrinks to 0.4 in the second.
    coin.Animate<ScaleTween>(kHalfFlightTime, kMidFlightScale,
                             [&coin] { coin.Animate<ScaleTween>(kHalfFlightTime, kLandingScale); });
    // Flights overlap: of ten coins the last leaves after about 270 ms, before the first lands at
    // 600.
    if (!pile_.empty())
        lifetime_ += EngineServices::Scheduler->After(kLaunchInterval, [this] { LaunchNext(); });
}

void CoinBurst::Land(UiElement& coin) {
    UiElement& sparkle = *AddImage(*stage_, "sparkle"_region, Centred(coin.GetCentre()), kSparkleScale);
    lifetime_ += StopOnRelease(sparkle.Animate<ScaleTween>(kSparkleTime, 0.0f, [this, &sparkle] {
        sparkle.SetParent(nullptr);
        if (--unfinished_ == 0) Completed.Raise();
    }));
    // Removed after the sparkle has taken its position.
    coin.SetParent(nullptr);
    if (std::exchange(firstLandingPending_, false)) AudioManager::Instance->Play(SoundNames::kCoinLanding);
}

}  // namespace game
