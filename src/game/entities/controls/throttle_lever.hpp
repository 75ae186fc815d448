#pragma once

#include <memory>

#include "engine/ui/ui_element.hpp"
#include "game/entities/controls/control_helpers.hpp"

namespace game {

/// Throttle by how far above or below the lever's neutral band the finger is, anywhere in that half of the
/// screen. The knob does not follow the finger: it shows how fast the car goes.
class ThrottleLever final : public UiElement {
public:
    ThrottleLever() : UiElement("ThrottleLever") {}

    /// -1 to 1.
    Event<float> ValueChanged;

    void Init();
    void Reset();
    /// -1 is at the bottom, 1 at the top; beyond those the knob goes on past the track's ends.
    void SetKnob(float value);
    void SetMirrored(bool mirrored);
    bool IsTouching() const { return touching_; }
    void SetTouching(bool touching) { touching_ = touching; }

    /// The throttle for a finger at this height in the element.
    float Curve(float y) const;

private:
    void OnTouch(PointerRecord& record);
    void CentreKnobOnTrack();

    std::shared_ptr<ImageElement> track_;
    std::shared_ptr<ImageElement> knob_;
    PointerGrip grip_{true};
    bool touching_ = false;
    float topLimit_ = 0;
    float centre_ = 0;
    float bottomLimit_ = 0;
    /// Half the height of the neutral band.
    float band_ = 0;
    bool mirrored_ = false;
};

}  // namespace game
