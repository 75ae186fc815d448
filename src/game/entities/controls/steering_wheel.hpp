#pragma once

#include <limits>
#include <memory>

#include "game/entities/controls/touch_steering.hpp"

namespace game {

/// The on-screen wheel: it follows a finger round its centre and springs back when let go.
class SteeringWheel final : public TouchSteering {
public:
    /// A wide range is one and a half turns to either side instead of half a turn.
    void Init(std::shared_ptr<UiElement> area, bool wideRange);

    /// Turns the picture only: it shows the steering that the car gets, from whatever source.
    void SetValue(float value);
    void Reset() { angle_ = targetAngle_ = 0; }
    /// One step of the spring.
    void Update(TimeSpan elapsed) override;

    ImageElement& GetImage() const { return *image_; }
    /// In the area's coordinates.
    Vector2 GetCentre() const;
    float ToValue(float angle) const { return angle / range_; }
    float ToAngle(float value) const { return value * range_; }

private:
    void OnFingerAt(Vector2 position, bool isNewPress) override;
    void OnFingerLifted() override {
        lastVector_ = {};
        targetAngle_ = 0;
    }
    void MirrorContent() override;
    void TurnTo(float angle);

    std::shared_ptr<ImageElement> image_;
    float range_ = std::numeric_limits<float>::max();
    float angle_ = 0;
    /// Where the wheel springs back to.
    float targetAngle_ = 0;
    /// From the centre to where the finger last was.
    Vector2 lastVector_;
};

}  // namespace game
