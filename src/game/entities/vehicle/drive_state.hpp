#pragma once

namespace game {

enum class DriveState {
    Braking = 0,    ///< moving forward clearly faster than asked
    Reversing = 1,  ///< moving backward
    Driving = 2,    ///< moving forward
    Standing = 3,
    Inactive = 4,  ///< switched off, until it is activated or given throttle
};

}  // namespace game
