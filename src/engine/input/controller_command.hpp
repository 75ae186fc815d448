#pragma once

namespace engine {

/// What a game controller's buttons mean to the user interface.
enum class ControllerCommand {
    Accept = 1,  ///< A
    Back = 2,    ///< B
    ButtonX = 3,
    ButtonY = 4,
    LeftShoulder = 5,
    RightShoulder = 6,
    Select = 7,  ///< The small Back or View button.
    Pause = 8,   ///< Start
    Left = 9,
    Right = 10,
    Up = 11,
    Down = 12,
};

}  // namespace engine
