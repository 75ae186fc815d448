#include "game/entities/controls/controller_input.hpp"

#include <cmath>

#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "game/entities/controls/control_helpers.hpp"

namespace game {

ControllerInput::ControllerInput()
    : axes_(EngineServices::InputManager->AnalogInputChanged.Subscribe(
          [this](float leftX, float, float, float rightY, float rightTrigger, float leftTrigger) {
              OnAxes(leftX, rightY, rightTrigger, leftTrigger);
          })) {}

void ControllerInput::Refresh() {
    EngineServices::InputManager->Refresh();
}

void ControllerInput::OnAxes(float leftX, float rightY, float rightTrigger, float leftTrigger) {
    SteeringChanged.Raise(ProgressiveCurve(leftX));
    const float triggers = rightTrigger - leftTrigger;
    const float stick = -rightY;  // down is positive
    ThrottleChanged.Raise(ProgressiveCurve(std::abs(triggers) < std::abs(stick) ? stick : triggers));
}

}  // namespace game
