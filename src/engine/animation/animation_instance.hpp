#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/event.hpp"
#include "base/subscription.hpp"
#include "engine/animation/animation_base.hpp"

namespace engine {

/// A playing animation of any value type, as the animation manager sees it.
class AnimationInstanceBase {
public:
    virtual ~AnimationInstanceBase() = default;

    /// No value is written and no completion is called from now on. The instance ends at its next update.
    virtual void Stop() = 0;
    /// Back to time zero, neither stopped nor paused.
    virtual void Reset() = 0;
    /// Answers true when the instance has finished.
    virtual bool Update(TimeSpan delta) = 0;
};

/// Plays an animation into a setter. The manager keeps a running instance alive, so one whose callbacks
/// capture an object must end with it: see StopOnRelease and SetOwner.
template <class T>
class AnimationInstance final : public AnimationInstanceBase {
public:
    using Setter = std::function<void(const T&)>;
    using Completion = std::function<void()>;

    /// With a null animation the instance completes at once.
    AnimationInstance(AnimationPtr<T> animation, Setter setter, Completion completion = {})
        : AnimationInstance(std::move(animation), std::move(setter), T{}, std::move(completion)) {}
    /// Constrained, or a lambda without captures could pass for an initial value of type bool.
    template <class Initial>
    requires std::is_convertible_v<Initial, T> &&
        (!std::is_invocable_v<Initial>)AnimationInstance(AnimationPtr<T> animation, Setter setter,
                                                         Initial initialValue, Completion completion = {})
        : animation_(std::move(animation)),
          setter_(std::move(setter)),
          completion_(std::move(completion)),
          initialValue_(std::move(initialValue)) {}

    /// Raised after the completion callback.
    Event<AnimationInstance&> Completed;
    Event<AnimationInstance&> Stopped;
    Event<AnimationInstance&, bool> PausedChanged;

    const AnimationPtr<T>& GetAnimation() const { return animation_; }
    bool IsPaused() const { return paused_; }
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }
    /// The instance ends without a word once `owner` has expired.
    void SetOwner(std::optional<std::weak_ptr<void>> owner) { owner_ = std::move(owner); }

    void Stop() override { stopRequested_ = true; }

    void Reset() override {
        elapsed_ = TimeSpan();
        stopRequested_ = false;
        paused_ = false;
    }

    bool Update(TimeSpan delta) override {
        if (IsOrphaned()) return true;
        if (stopRequested_ || !animation_) {
            Stopped.Raise(*this);
            if (!stopRequested_) Complete();
            return true;
        }
        if (paused_) return false;

        elapsed_ += delta;
        setter_(animation_->GetValue(elapsed_, initialValue_));
        // The setter may have stopped us or destroyed what the completion would use.
        if (animation_->IsRunningAt(elapsed_) || stopRequested_ || IsOrphaned()) return false;
        Complete();
        return true;
    }

private:
    bool IsOrphaned() const { return owner_ && owner_->expired(); }

    void SetPaused(bool paused) {
        if (paused_ == paused) return;
        paused_ = paused;
        PausedChanged.Raise(*this, paused);
    }

    void Complete() {
        if (completion_) completion_();
        Completed.Raise(*this);
    }

    AnimationPtr<T> animation_;
    Setter setter_;
    Completion completion_;
    T initialValue_;
    std::optional<std::weak_ptr<void>> owner_;
    TimeSpan elapsed_;
    bool stopRequested_ = false;
    bool paused_ = false;
};

/// A handle that stops an animation instance or a tween when it is released:
/// `lifetime_ += StopOnRelease(manager.Play(...));`
template <class Playing>
[[nodiscard]] Subscription StopOnRelease(const std::shared_ptr<Playing>& playing) {
    return Subscription::OnReset([weak = std::weak_ptr<Playing>(playing)] {
        if (const auto alive = weak.lock()) alive->Stop();
    });
}

}  // namespace engine
