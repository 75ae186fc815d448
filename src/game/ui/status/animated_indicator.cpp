/*
 * Turns the states of the social profile into animations. After the constructor subscribes, each
 * reported state goes through SetState, which clears the last picture and starts either a spin or
 * a result that fades. One handle, animation_, holds whatever is running, so replacing or emptying
 * it ends the former animation.
 */
#include "game/ui/status/animated_indicator.hpp"

#include <algorithm>

#include "base/content_names.hpp"
#include "engine/animation/tweens.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr float kFullTurnDegrees = 360;
constexpr TimeSpan kSigningInPeriod = TimeSpan::FromSeconds(2);
constexpr TimeSpan kCheckingPeriod = TimeSpan::FromSeconds(1);
constexpr TimeSpan kTransferringPeriod = TimeSpan::FromSeconds(0.5);
constexpr float kResultHoldSeconds = 2;
constexpr float kResultFadeSeconds = 1;

std::shared_ptr<ImageElement> AddNamedImage(UiElement& parent, std::string_view region, const char* name,
                                            Placement placement) {
    return AddAt(parent, std::make_shared<ImageElement>(region, name), placement);
}

}  // namespace

AnimatedIndicator::AnimatedIndicator() : UiElement("SyncIndicator") {
    // The glow comes first because its size becomes the indicator's own, in which the other images
    // are centred. It is not kept, as it shows whenever the indicator does.
    SetSize(AddNamedImage(*this, "glow"_region, "SyncGlow", {})->GetSize());
    rays_ = AddNamedImage(*this, "rays"_region, "SyncRays", CentredIn(*this));
    failed_ = AddNamedImage(*this, "sync_failed"_region, "SyncFailed", CentredIn(*this));
    done_ = AddNamedImage(*this, "sync_done"_region, "SyncDone", CentredIn(*this));
    HideAll();

    // If the profile is already Done, state_ stays Idle, so the next Done that is reported still
    // shows its tick.
    following_ =
        SocialProfile::Instance->StateChanged.Subscribe([this](SocialState state) { SetState(state); });
    // A success from before the indicator existed is old news.
    if (const SocialState state = SocialProfile::Instance->GetState(); state != SocialState::Done)
        SetState(state);
}

void AnimatedIndicator::SetState(SocialState state) {
    // A repeated state is ignored, so that a running spin does not jump back or a result start
    // over.
    if (state == state_) return;
    state_ = state;
    HideAll();
    switch (state) {
        case SocialState::Idle: return;
        case SocialState::SigningIn: return Spin(kSigningInPeriod);
        case SocialState::Checking: return Spin(kCheckingPeriod);
        case SocialState::Transferring: return Spin(kTransferringPeriod);
        case SocialState::Done: return ShowResult(*done_);
        case SocialState::Failed: return ShowResult(*failed_);
    }
}

void AnimatedIndicator::Release() {
    following_ = {};
    animation_ = {};
}

void AnimatedIndicator::HideAll() {
    // The animation goes first, so that a fade can't change the opacity after it is reset below.
    animation_ = {};
    for (const auto& image : {rays_, failed_, done_}) image->SetVisible(false);
    SetVisible(false);
    SetOpacity(1);
}

void AnimatedIndicator::Spin(TimeSpan period) {
    SetVisible(true);
    rays_->SetVisible(true);
    // Turning on from the present angle avoids a jump, and a full turn makes the loop seamless:
    // from 90 it runs to 450, which looks the same as 90.
    animation_ = StopOnRelease(rays_->Animate<RotateTween>(
        period, rays_->GetRotationDegrees() + kFullTurnDegrees, RepeatMode::Loop));
}

void AnimatedIndicator::ShowResult(UiElement& image) {
    SetVisible(true);
    image.SetVisible(true);
    constexpr float kSeconds = kResultHoldSeconds + kResultFadeSeconds;
    const auto fade = [this](float progress) {
        // Of the 3 seconds, the first 2 give values of 1 or more, which are cut to 1. At 2.5
        // seconds progress is 5/6, and the opacity is 1/6 * 3 = 0.5.
        SetOpacity(std::min(1.0f, (1 - progress) * kSeconds / kResultFadeSeconds));
    };
    animation_ = StopOnRelease(Animate<AnimationHandle>(TimeSpan::FromSeconds(kSeconds), fade));
}

}  // namespace game
