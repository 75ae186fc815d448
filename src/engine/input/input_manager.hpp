#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/controller_command.hpp"
#include "engine/input/held_key.hpp"
#include "engine/input/key_binding.hpp"
#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/mouse.hpp"
#include "framework/input/touch_panel.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

/// Names one key binding for removal. It owns nothing: dropping it leaves the binding in place.
using KeyBindingToken = std::weak_ptr<KeyBinding>;

/// Turns each frame's raw input into key events, pointer events in virtual screen coordinates and
/// controller commands. Switching the component off stops all of it.
///
/// Bindings of one key are asked in the order they were added, until one answers true. Within a frame all
/// releases come before all presses.
class InputManager : public GameComponent {
public:
    explicit InputManager(Game& game);

    /// A controller was plugged in (true) or out.
    Event<bool> NavigationDeviceChanged;
    /// Left x, left y, right x, right y (-1..1, down positive), right trigger, left trigger (0..1).
    /// Raised every frame while a controller is connected.
    Event<float, float, float, float, float, float> AnalogInputChanged;

    void Initialize() override;
    void Update(const GameTime& gameTime) override;
    void Dispose() override;

    /// A binding that lasts as long as the returned handle.
    Subscription BindKey(Keys key, KeyHandler handler);
    Subscription BindKeyRepeat(Keys key, KeyRepeatHandler handler);
    /// A binding that lasts until it is removed by its token or by its owner's tag.
    KeyBindingToken AddKeyHandler(std::string tag, Keys key, KeyHandler handler);
    KeyBindingToken AddKeyRepeatHandler(std::string tag, Keys key, KeyRepeatHandler handler);
    /// Needs no manager: a binding's handle may outlive the one that made it.
    static void RemoveKeyHandler(const KeyBindingToken& token);
    void RemoveKeyHandlers(std::string_view tag);
    bool HasKeyHandlers(std::string_view tag) const;

    /// Where the virtual screen's origin lies, in pixels.
    Vector2 GetOffset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    /// Virtual units per pixel. Zero until the game sets it.
    float GetScale() const { return scale_; }
    void SetScale(float scale) { scale_ = scale; }
    Vector2 ToVirtual(Vector2 physical) const { return (physical - offset_) * scale_; }

    /// Every gesture but the tap, which pointers already cover.
    void EnableAllGestures();
    void DisableAllGestures();
    void EnableGestures(GestureType gestures);
    void DisableGestures(GestureType gestures);

    bool IsNavigationDeviceConnected() const { return navigationDeviceConnected_; }
    /// Reads the controller's connection and axes now instead of in the next frame.
    void Refresh();
    /// Hands a command to the focus manager and returns its answer.
    bool SendCommand(ControllerCommand command, bool pressed, int repeatCount);
    void SetAnalogInput(float leftX, float leftY, float rightX, float rightY, float rightTrigger,
                        float leftTrigger);
    const std::array<float, 6>& GetAnalogInput() const { return analogInput_; }

    /// Sends the mouse as pointer 1. Update leaves this out, because the framework reports the mouse as a
    /// touch already and every click would come twice.
    void UpdateMouse();

private:
    struct KeyEvent {
        std::shared_ptr<KeyBinding> binding;
        int repeatCount;
    };

    void UpdateKeyboard(const GameTime& gameTime);
    void UpdateKeyRepeat(const GameTime& gameTime);
    void QueueKeyEvents(Keys key, int repeatCount);
    void DispatchKeyEvents(bool pressed);
    void UpdateTouches();
    void UpdateGestures();
    void UpdateControllerButtons(const GameTime& gameTime);

    std::vector<std::shared_ptr<KeyBinding>> bindings_;
    std::vector<HeldKey> heldKeys_;
    std::vector<KeyEvent> eventQueue_;
    std::vector<Keys> handledKeys_;
    /// When each controller button that is down went down.
    std::array<std::optional<TimeSpan>, kButtonCount> buttonPressTimes_;
    std::array<float, 6> analogInput_{};
    MouseState previousMouse_;
    Vector2 offset_;
    float scale_ = 0;
    bool touchConnected_;
    bool active_ = false;
    bool navigationDeviceConnected_ = false;
    Lifetime lifetime_;
};

}  // namespace engine
