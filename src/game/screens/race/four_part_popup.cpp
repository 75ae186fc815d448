/*
 * Plays four pictures in turn, each growing opaque while it shrinks to its normal size and then
 * fading out. ShowNext starts the front picture, OnPartShown takes it off the queue and FadeOut
 * leads back to ShowNext, until an empty queue closes the popup. The first three take a second
 * each and the last one and a half, about 4.5 seconds together.
 */
#include "game/screens/race/four_part_popup.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr const char* kParts[] = {"countdown_3"_region, "countdown_2"_region, "countdown_1"_region,
                                  "countdown_go"_region};
constexpr TimeSpan kStepTime = TimeSpan::FromMilliseconds(500);
constexpr float kStartScale = 1.5f;

}  // namespace

FourPartPopup::FourPartPopup() : PopupBase("FourPartPopup", 0) {
    for (const char* region : kParts) {
        const auto part = AddImage(*this, region, CentredIn(*this), kStartScale);
        part->SetVisible(false);
        part->SetOpacity(0);
        parts_.push_back(part);
    }
    lifetime_ += Shown.Subscribe([this] { ShowNext(); });
}

void FourPartPopup::HidePartsAndClose() {
    // Stops the running tweens and timers first, so none of them can carry on with the emptied
    // queue.
    steps_.Clear();
    parts_.clear();
    HideParts();
    // The countdown may both run out and be ended from outside; the flag lets one close request
    // through.
    if (!std::exchange(closed_, true)) RequestClose();
}

void FourPartPopup::HideParts() {
    // Goes through the children rather than the queue, because a picture already taken off the
    // queue may still be visible.
    for (const UiElementPtr& child : GetChildren()) child->SetVisible(false);
}

void FourPartPopup::ShowNext() {
    if (parts_.empty()) return HidePartsAndClose();
    steps_.Clear();
    HideParts();
    UiElement& part = *parts_.front();
    part.SetVisible(true);
    steps_ += StopOnRelease(part.Animate<ScaleTween>(kStepTime, 1.0f));
    // Both tweens take equally long, so one callback is enough.
    steps_ += StopOnRelease(part.Animate<FadeTween>(kStepTime, 1.0f, [this] { OnPartShown(); }));
}

void FourPartPopup::OnPartShown() {
    UiElement& part = *parts_.front();
    // The picture remains a child of the popup, so the reference outlives its place in the queue.
    parts_.pop_front();
    if (parts_.empty()) {
        // The last picture stays a while, and keeps its size.
        steps_ += EngineServices::Scheduler->After(kStepTime, [this, &part] { FadeOut(part); });
    } else {
        steps_ += StopOnRelease(part.Animate<ScaleTween>(kStepTime, 0.0f));
        FadeOut(part);
    }
}

void FourPartPopup::FadeOut(UiElement& part) {
    steps_ += StopOnRelease(part.Animate<FadeTween>(kStepTime, 0.0f, [this] {
        // ShowNext clears steps_, which holds the very tween whose callback this is, so it is left
        // to the scheduler.
        steps_ += EngineServices::Scheduler->After(TimeSpan::Zero(), [this] { ShowNext(); });
    }));
}

}  // namespace game
