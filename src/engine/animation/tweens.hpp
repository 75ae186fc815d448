#pragma once

#include <utility>

#include "engine/animation/animation_handle.hpp"

namespace engine {

/// Moves one property of an element from its value at the start to a goal. Start one with
/// UiElement::Animate. Repeat mode (once), completion (none) and easing (linear) may each be left out.
template <class T>
class PropertyTween : public AnimationHandle {
public:
    PropertyTween(TimeSpan duration, T goal, RepeatMode repeatMode = RepeatMode::Once,
                  Completion completion = {}, EasingKind easing = EasingKind::Linear)
        : AnimationHandle(duration, repeatMode, std::move(completion), easing, {}), goal_(goal) {}
    PropertyTween(TimeSpan duration, T goal, Completion completion, EasingKind easing = EasingKind::Linear)
        : PropertyTween(duration, goal, RepeatMode::Once, std::move(completion), easing) {}
    PropertyTween(TimeSpan duration, T goal, RepeatMode repeatMode, EasingKind easing)
        : PropertyTween(duration, goal, repeatMode, {}, easing) {}
    PropertyTween(TimeSpan duration, T goal, EasingKind easing)
        : PropertyTween(duration, goal, RepeatMode::Once, {}, easing) {}

protected:
    virtual T Read(const UiElement& element) const = 0;
    virtual void Write(UiElement& element, T value) const = 0;
    virtual T GetEnd(T /*start*/, T goal) const { return goal; }

private:
    void OnStart() final {
        if (const UiElement* element = GetTarget()) start_ = Read(*element);
    }
    void Apply(float progress) final {
        UiElement* element = GetTarget();
        if (element) Write(*element, Ease(EasingKind::Linear, start_, GetEnd(start_, goal_), progress));
    }

    T start_{};
    T goal_;
};

/// Moves the element's centre to a point in its parent.
class MoveToTween : public PropertyTween<Vector2> {
public:
    using PropertyTween::PropertyTween;

private:
    Vector2 Read(const UiElement& element) const override;
    void Write(UiElement& element, Vector2 value) const override;
};

/// Moves the element by an offset.
class MoveByTween final : public MoveToTween {
public:
    using MoveToTween::MoveToTween;

private:
    Vector2 GetEnd(Vector2 start, Vector2 offset) const override { return start + offset; }
};

/// Changes the element's uniform scale.
class ScaleTween final : public PropertyTween<float> {
public:
    using PropertyTween::PropertyTween;

private:
    float Read(const UiElement& element) const override;
    void Write(UiElement& element, float value) const override;
};

/// Changes the element's own opacity.
class FadeTween final : public PropertyTween<float> {
public:
    using PropertyTween::PropertyTween;

private:
    float Read(const UiElement& element) const override;
    void Write(UiElement& element, float value) const override;
};

/// Turns the element to an angle in degrees.
class RotateTween final : public PropertyTween<float> {
public:
    using PropertyTween::PropertyTween;

private:
    float Read(const UiElement& element) const override;
    void Write(UiElement& element, float value) const override;
};

}  // namespace engine
