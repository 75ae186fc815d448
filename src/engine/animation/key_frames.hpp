#pragma once

#include <string>
#include <utility>

#include "engine/animation/quad_easing.hpp"
#include "engine/animation/time_offset.hpp"
#include "framework/math/color.hpp"
#include "framework/math/vector3.hpp"

namespace engine {

/// A value, the time at which an animation reaches it, and the way there from the value before.
template <class T>
class KeyFrame {
public:
    using ValueType = T;

    KeyFrame(T value, TimeOffset keyTime) : value_(std::move(value)), keyTime_(keyTime) {}
    virtual ~KeyFrame() = default;

    /// `progress` is the elapsed fraction of this frame's span.
    virtual T Interpolate(const T& from, const T& to, float progress) const = 0;

    const T& GetValue() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }
    TimeOffset GetKeyTime() const { return keyTime_; }
    void SetKeyTime(TimeOffset keyTime) { keyTime_ = keyTime; }
    /// The key time and its distance from the frame before, both worked out by the frame's animation.
    TimeSpan GetStart() const { return start_; }
    void SetStart(TimeSpan start) { start_ = start; }
    TimeSpan GetSpan() const { return span_; }
    void SetSpan(TimeSpan span) { span_ = span; }

private:
    T value_;
    TimeOffset keyTime_;
    TimeSpan start_;
    TimeSpan span_;
};

/// Keeps the value before until its key time, then jumps.
template <class T>
class DiscreteKeyFrame final : public KeyFrame<T> {
public:
    using KeyFrame<T>::KeyFrame;
    T Interpolate(const T& from, const T& to, float progress) const override {
        return progress >= 1 ? to : from;
    }
};

/// Moves to its value under an easing.
template <class T>
class EasedKeyFrame final : public KeyFrame<T> {
public:
    EasedKeyFrame(T value, TimeOffset keyTime, EasingKind easing = EasingKind::Linear)
        : KeyFrame<T>(value, keyTime), easing_(easing) {}
    T Interpolate(const T& from, const T& to, float progress) const override {
        return Ease(easing_, from, to, progress);
    }

private:
    EasingKind easing_;
};

using DiscreteBoolKeyFrame = DiscreteKeyFrame<bool>;
using DiscreteFloatKeyFrame = DiscreteKeyFrame<float>;
using DiscreteIntKeyFrame = DiscreteKeyFrame<int>;
using DiscreteStringKeyFrame = DiscreteKeyFrame<std::string>;
using DiscreteVector2KeyFrame = DiscreteKeyFrame<Vector2>;
using DiscreteVector3KeyFrame = DiscreteKeyFrame<Vector3>;
using EasedFloatKeyFrame = EasedKeyFrame<float>;
using EasedVector2KeyFrame = EasedKeyFrame<Vector2>;

/// Blends each channel evenly.
class ColorKeyFrame final : public KeyFrame<Color> {
public:
    using KeyFrame::KeyFrame;
    Color Interpolate(const Color& from, const Color& to, float progress) const override;
};

/// Counts evenly, rounding halves to the even number.
class LinearIntKeyFrame final : public KeyFrame<int> {
public:
    using KeyFrame::KeyFrame;
    int Interpolate(const int& from, const int& to, float progress) const override;
};

/// Moves evenly along a straight line.
class LinearVector3KeyFrame final : public KeyFrame<Vector3> {
public:
    using KeyFrame::KeyFrame;
    Vector3 Interpolate(const Vector3& from, const Vector3& to, float progress) const override;
};

}  // namespace engine
