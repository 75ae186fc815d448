#pragma once

namespace game {

/// What a key or a button does while driving.
enum class DriveAction {
    Forward = 1,
    Back = 2,
    Right = 3,
    Left = 4,
    Boost = 5,      ///< full throttle instead of the keys' gentle one
    CarButton = 6,  ///< the horn or siren
    Action = 7,     ///< asks to be shown a pickup that is left
};

}  // namespace game
