#pragma once

#include <memory>

#include "game/entities/controls/touch_steering.hpp"

namespace game {

/// Steering by how far along a track the finger is, anywhere in the area; straight on when it lifts.
class SteeringSlider final : public TouchSteering {
public:
    void Init(std::shared_ptr<UiElement> area);

    /// Moves the knob only: it shows the steering that the car gets, from whatever source.
    void SetValue(float value);

    ImageElement& GetKnob() const { return *knob_; }

private:
    void OnFingerAt(Vector2 position, bool isNewPress) override;
    void OnFingerLifted() override { SteeringChanged.Raise(0); }
    void MirrorContent() override;
    /// From the track's middle to where the steering is full.
    float GetReach() const;

    std::shared_ptr<ImageElement> track_;
    std::shared_ptr<ImageElement> knob_;
};

}  // namespace game
