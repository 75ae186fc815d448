#pragma once

#include <optional>
#include <string>

#include "publisher/bubblegui/states/bubble_node_state_impl.hpp"

namespace bubblegui {

/// A popped bubble: a sound, one splash, and the notice that opens its offer. The bubble then drops its
/// sprites and leaves the scene half a second later; leaving ends the pop for the other bubbles.
class BubbleNodeStatePop final : public BubbleNodeStateImpl {
public:
    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void ParseProperties(const Json& properties) override;
    void Enter() override;
    void Exit() override;

    void CreatePopAudioEffect();
    void CreateEmitterNode();
    /// The splash emitter's initialisation dictionary.
    Json GetEmitterData() const;

private:
    std::optional<std::string> splashImage_;
};

/// A swiped bubble leaves to the right at 600 points per second and closes once wholly beyond the edge.
class BubbleNodeStateSwipeOffRight final : public BubbleNodeStateImpl {
public:
    static constexpr float kSpeed = 600;  // points per second

    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void Enter() override;
    std::string_view Update(double timestep, double nominalTimestepFactor) override;
};

/// A dismissed bubble fades out in a quarter of a second, then closes.
class BubbleNodeStateFadeOff final : public BubbleNodeStateImpl {
public:
    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void Enter() override { timeToFade_ = 0.25f; }
    std::string_view Update(double timestep, double nominalTimestepFactor) override;

    float GetTimeToFade() const { return timeToFade_; }
    void SetTimeToFade(float seconds) { timeToFade_ = seconds; }

private:
    float timeToFade_ = 0.25f;
};

/// Closes the bubble without opening its offer; the bubble removes itself on the notice.
class BubbleNodeStateClose final : public BubbleNodeStateImpl {
public:
    using BubbleNodeStateImpl::BubbleNodeStateImpl;

    void Enter() override;
};

}  // namespace bubblegui
