#pragma once

#include <memory>
#include <utility>

#include "game/entities/controls/touch_steering.hpp"

namespace game {

/// Steering by how far along a track the finger is, anywhere in the area; straight on when it lifts.
class SteeringSlider final : public TouchSteering {
public:
    void Init(std::shared_ptr<UiElement> area);

    /// Moves the knob only: it shows the steering that the car gets, from whatever source.
    void SetValue(float value);

    ImageElement& GetKnob() const { return *knob_; }
    /// Only the reference: the new knob must already lie in the area.
    void SetKnob(std::shared_ptr<ImageElement> knob) { knob_ = std::move(knob); }
    /// Where the track's -1 and +1 ends lie, from where the track is now.
    void ComputeLimits();
    /// In the area's coordinates.
    float GetLeftLimit() const { return leftLimit_; }
    float GetRightLimit() const { return rightLimit_; }

private:
    void OnFingerAt(Vector2 position, bool isNewPress) override;
    void OnFingerLifted() override { SteeringChanged.Raise(0); }
    void MirrorContent() override;

    std::shared_ptr<ImageElement> track_;
    std::shared_ptr<ImageElement> knob_;
    float leftLimit_ = 0;
    float rightLimit_ = 0;
};

}  // namespace game
