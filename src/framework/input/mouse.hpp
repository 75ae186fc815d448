#pragma once

namespace framework {

/// The pointer in back-buffer pixels.
struct MouseState {
    int x = 0;
    int y = 0;
    bool leftButton = false;
    /// How far the wheel has turned since the last update; positive is away from the player.
    float wheelNotches = 0;
};

/// The left button is also reported as a touch, so most code never asks the mouse.
class Mouse {
public:
    static MouseState GetState();
};

}  // namespace framework
