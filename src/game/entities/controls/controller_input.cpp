/*
 * Turns the input manager's axis reports into steering and throttle events, both passed through
 * the same response curve. The subscription made in the constructor drives it until it is reset.
 */
#include "game/entities/controls/controller_input.hpp"

#include <cmath>

#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "game/entities/controls/control_helpers.hpp"

namespace game {

ControllerInput::ControllerInput()
    : axes_(EngineServices::InputManager->AnalogInputChanged.Subscribe(
          [this](float leftX, float leftY, float rightX, float rightY, float rightTrigger,
                 float leftTrigger) { OnAxes(leftX, leftY, rightX, rightY, rightTrigger, leftTrigger); })) {}

void ControllerInput::Refresh() {
    EngineServices::InputManager->Refresh();
}

float ControllerInput::Curve(float x, float k) {
    return ProgressiveCurve(x, k);
}

void ControllerInput::OnAxes(float leftX, float /*leftY*/, float /*rightX*/, float rightY, float rightTrigger,
                             float leftTrigger) {
    constexpr float kSquareShare = 0.85f;
    SteeringChanged.Raise(Curve(leftX, kSquareShare));
    // The triggers work against each other: 0.8 right and 0.3 left leave 0.5.
    const float triggers = rightTrigger - leftTrigger;
    const float stick = -rightY;  // down is positive
    // Compared by size, so the sign survives: a stick pulled down to 0.7 gives -0.7 and beats
    // triggers at 0.5. On a tie the triggers win.
    ThrottleChanged.Raise(Curve(std::abs(triggers) < std::abs(stick) ? stick : triggers, kSquareShare));
}

}  // namespace game
