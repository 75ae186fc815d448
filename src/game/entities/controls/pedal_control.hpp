#pragma once

#include <memory>

#include "engine/ui/ui_element.hpp"
#include "game/entities/controls/control_helpers.hpp"

namespace engine {
class ImageButton;
}

namespace game {

class IDriveRun;

/// An accelerator, a brake and a gear lever that moves only while the car stands.
/// With no pedal down the car rolls out instead of stopping.
class PedalControl final : public UiElement {
public:
    enum class Gear { Forward = 0, Reverse = 1, Brake = 2, Roll = 3 };

    PedalControl();

    /// The throttle: -1, 0 or 1.
    Event<float> ValueChanged;

    /// The run must outlive the control's time on screen.
    void Init(IDriveRun& run);
    /// Lifts the pedals. The gear lever stays where it is.
    void Reset();
    void SetMirrored(bool mirrored);
    void SetGear(Gear gear);
    /// `Forward` or `Reverse`.
    Gear GetDirection() const { return direction_; }

private:
    struct Pedal {
        std::shared_ptr<ImageElement> image;
        PointerGrip grip;
    };

    void AddPedal(Pedal& pedal, const char* region, float scale);
    void OnPedalPointer(Pedal& pedal, PointerRecord& record);
    void OnGearClicked();
    void PlaceGearKnob();

    IDriveRun* run_ = nullptr;
    Pedal accelerator_;
    Pedal brake_;
    std::shared_ptr<ImageButton> gearLever_;
    std::shared_ptr<ImageElement> gearKnob_;
    Gear direction_ = Gear::Forward;
    bool mirrored_ = false;
};

}  // namespace game
