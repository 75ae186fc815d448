/*
 * Wraps a float animation instance so that a plain callback receives its progress. Start binds the
 * instance to the target's life, lets the subclass prepare, then hands it to the animation
 * manager, whose updates come back through Apply.
 */
#include "engine/animation/animation_handle.hpp"

#include <utility>

#include "engine/animation/animation_manager.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// The single key frame holds 1 at the end; the 0 it starts from is the instance's default initial
// value. Capturing `this` works because the instance is a member and shares the handle's lifetime.
AnimationHandle::AnimationHandle(TimeSpan duration, RepeatMode repeatMode, Completion completion,
                                 EasingKind easing, ProgressCallback onProgress)
    : instance_(
          MakeAnimation(duration, repeatMode, EasedFloatKeyFrame(1, TimeOffset::FromPercent(100), easing)),
          [this](float progress) { Apply(progress); }, std::move(completion)),
      onProgress_(std::move(onProgress)) {}

AnimationHandle::AnimationHandle(TimeSpan duration, ProgressCallback onProgress, Completion completion)
    : AnimationHandle(duration, RepeatMode::Once, std::move(completion), EasingKind::Linear,
                      std::move(onProgress)) {}

void AnimationHandle::Start(ElementRef target) {
    target_ = target.Get();
    // Without a target this also clears the owner left by an earlier Start.
    instance_.SetOwner(target ? std::optional(target->GetLifeToken()) : std::nullopt);
    // Comes after `target_` is set, so that an override can read the target, and before the
    // manager gets the instance.
    OnStart();
    Restart();
}

// Needs a handle already owned by a `shared_ptr`; otherwise `shared_from_this` throws.
void AnimationHandle::Restart() {
    // The pointer to the instance shares ownership of the whole handle, so the manager keeps both.
    EngineServices::AnimationManager->Add(
        std::shared_ptr<AnimationInstanceBase>(shared_from_this(), &instance_));
}

void AnimationHandle::Apply(float progress) {
    if (onProgress_) onProgress_(progress);
}

}  // namespace engine
