#pragma once

#include "base/time_span.hpp"
#include "framework/math/vector2.hpp"
#include "framework/prelude.hpp"

namespace framework {

enum class Buttons {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown
};
inline constexpr int kButtonCount = 12;

/// Sticks run from -1 to 1 with down positive, triggers from 0 to 1. No dead zone is applied.
struct GamePadAxes {
    Vector2 leftStick{};
    Vector2 rightStick{};
    float leftTrigger = 0;
    float rightTrigger = 0;
};

struct GamePadState {
    bool isConnected = false;
    GamePadAxes axes{};
    /// Bit n is the button of value n.
    unsigned buttons = 0;

    bool IsButtonDown(Buttons button) const { return (buttons >> static_cast<int>(button) & 1) != 0; }
};

/// The one controller, which may be plugged in and out at any time.
class GamePad {
public:
    /// However short a press is, one update sees it.
    static GamePadState GetState();
    /// Strength 0..1. False when there is no controller that can.
    static bool Rumble(float strength, TimeSpan duration);
};

}  // namespace framework
