#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/input/game_pad.hpp"
#include "framework/input/keyboard.hpp"
#include "framework/input/mouse.hpp"
#include "framework/input/touch_panel.hpp"
#include "framework/math/vector3.hpp"

namespace framework {

class Overlay;
class OverlayStack;

/// Turns input as it happens into the states that each update reads through Keyboard, Mouse, TouchPanel,
/// GamePad and Accelerometer, after the overlays have had their look. The window system feeds it, and tests
/// feed it the very same way. Positions are back-buffer pixels.
class InputHub {
public:
    explicit InputHub(OverlayStack& overlays) : overlays_(overlays) {}

    /// A press of a key that is already down is a repeat, which only overlays see.
    void SendKey(Keys key, bool down);
    void SendText(std::string_view text);
    void SendMouseMove(Vector2 position);
    void SendMouseButton(bool down, Vector2 position);
    /// Positive notches scroll towards the top.
    void SendWheel(float notches);
    /// `finger` is any number, zero or more, that tells this finger from the others that are down.
    void SendTouch(std::int64_t finger, TouchLocationState state, Vector2 position);
    /// Dropped unless its type is enabled.
    void SendGesture(const GestureSample& gesture);
    void SendGamePadConnected(bool connected);
    void SendButton(Buttons button, bool down);
    void SendAxes(const GamePadAxes& axes);
    void SendAccelerometerPresent(bool present);
    void SendAcceleration(Vector3 inG);
    /// Lets go of every key, button and touch, as when the window loses focus.
    void ReleaseAll();

    /// Moves the states on by one update.
    void BeginUpdate();
    /// Forgets what the last game held, enabled and started, for the next one.
    void Reset();

private:
    friend class Accelerometer;
    friend class GamePad;
    friend class Keyboard;
    friend class Mouse;
    friend class TouchPanel;

    static constexpr std::int64_t kMouseFinger = -1;

    /// Keys or buttons on their way to the game. Each changes at most once per update, so no press is lost.
    template <typename Code>
    struct Switches {
        struct Change {
            Code code;
            bool down;
        };
        struct Hold {
            Code code;
            /// The overlay that took the press, 0 for the game.
            int overlayId;
        };
        std::vector<Hold> held;
        std::vector<Change> pending;
    };

    struct Touch {
        std::int64_t finger = 0;
        int id = 0;
        Vector2 pressPosition{};
        Vector2 position{};
        TouchLocationState reported = TouchLocationState::Invalid;
        bool lifted = false;
        bool everRead = false;
        bool releaseRead = false;
        /// The overlay that took the press, 0 for the game.
        int overlayId = 0;
    };

    template <typename Code>
    void SendSwitch(Switches<Code>& switches, Code code, bool down, bool (Overlay::*handler)(Code, bool));
    void ReleaseButtons();
    void PressTouch(std::int64_t finger, Vector2 position);
    void AdvanceTouches();
    std::span<const TouchLocation> ReadTouches();

    OverlayStack& overlays_;
    Switches<Keys> keys_;
    Switches<Buttons> buttons_;
    KeyboardState keyboard_;
    Vector2 mousePosition_;
    float pendingWheelNotches_ = 0;
    float wheelNotches_ = 0;
    GamePadState gamePad_;
    std::vector<Touch> touches_;
    std::vector<TouchLocation> touchLocations_;
    int nextTouchId_ = 1;
    GestureType enabledGestures_ = GestureType::None;
    std::deque<GestureSample> gestures_;
    bool accelerometerPresent_ = false;
    bool accelerometerStarted_ = false;
    std::optional<Vector3> acceleration_;
};

}  // namespace framework
