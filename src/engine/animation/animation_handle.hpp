#pragma once

#include <functional>
#include <memory>

#include "engine/animation/animation_instance.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/ui/element_ref.hpp"

namespace engine {

/// Runs a progress value from 0 to 1 over a duration: the short way to animate without key frames.
///
/// Handles live in `std::shared_ptr`s. The animation manager keeps a running one, so dropping the pointer
/// does not stop it. With a target it ends silently when that element is destroyed; without one, tie it to
/// whatever its callbacks capture with StopOnRelease.
class AnimationHandle : public std::enable_shared_from_this<AnimationHandle> {
public:
    using Completion = std::function<void()>;
    using ProgressCallback = std::function<void(float)>;

    AnimationHandle(TimeSpan duration, RepeatMode repeatMode, Completion completion, EasingKind easing,
                    ProgressCallback onProgress);
    /// One linear pass.
    AnimationHandle(TimeSpan duration, ProgressCallback onProgress, Completion completion = {});
    virtual ~AnimationHandle() = default;

    /// Starts, or starts over, from the target's present state.
    void Start(ElementRef target = nullptr);
    /// Starts over from the state that the last Start found.
    void Restart();
    /// Leaves the target as it is and calls no completion.
    void Stop() { instance_.Stop(); }

protected:
    virtual void OnStart() {}
    virtual void Apply(float progress);
    UiElement* GetTarget() const { return target_.Get(); }

private:
    AnimationInstance<float> instance_;
    ProgressCallback onProgress_;
    WeakElement target_;
};

}  // namespace engine
