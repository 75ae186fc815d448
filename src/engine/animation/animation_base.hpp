#pragma once

#include <memory>
#include <string>

#include "base/time_span.hpp"
#include "engine/prelude.hpp"

namespace engine {

enum class RepeatMode { Once = 0, Loop = 1, PingPong = 2 };

/// A description of how a value changes over time. It holds no playing state, so any number of instances
/// can play it at once.
class AnimationBase {
public:
    AnimationBase(std::string name, TimeSpan duration, RepeatMode repeatMode = RepeatMode::Once);
    virtual ~AnimationBase() = default;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The length of one pass.
    TimeSpan GetDuration() const { return duration_; }
    void SetDuration(TimeSpan duration) { duration_ = duration; }
    RepeatMode GetRepeatMode() const { return repeatMode_; }
    void SetRepeatMode(RepeatMode repeatMode) { repeatMode_ = repeatMode; }

    /// A repeating animation never ends; a single pass still runs at exactly its duration.
    bool IsRunningAt(TimeSpan time) const;

protected:
    /// Folds a playing time into one pass. A multiple of the duration is the end of a pass, not the start
    /// of the next.
    TimeSpan ToPassTime(TimeSpan time) const;

private:
    std::string name_;
    TimeSpan duration_;
    RepeatMode repeatMode_;
};

/// An animation of values of one type.
template <class T>
class TypedAnimation : public AnimationBase {
public:
    using ValueType = T;
    using AnimationBase::AnimationBase;

    /// `defaultValue` is where the value starts from before the animation says anything.
    virtual T GetValue(TimeSpan time, const T& defaultValue) const = 0;
};

template <class T>
using AnimationPtr = std::shared_ptr<const TypedAnimation<T>>;

}  // namespace engine
