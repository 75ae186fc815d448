/*
 * Polls the keyboard, the touch panel and the game pad and passes the results to key bindings, the
 * UI host and the focus manager. Update takes the keyboard first, then touches and gestures, then
 * the pad, whose axes go out as an event and whose buttons become commands. Key events are first
 * queued for the matching bindings and then dispatched as a batch, releases before presses. Held
 * keys and button press times survive from frame to frame, which is how a new press is told from a
 * repeat.
 */
#include "engine/input/input_manager.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine_services.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/input/dead_zones.hpp"
#include "engine/ui/focus/focus_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/game/game.hpp"
#include "framework/input/keyboard.hpp"

namespace engine {
namespace {

constexpr int kMousePointerId = 1;

// The order here is also the order in which commands go out within a frame, so Accept precedes
// Back when both buttons change together. A button's value serves as an index into
// buttonPressTimes_ and must stay below kButtonCount.
constexpr std::pair<Buttons, ControllerCommand> kButtonCommands[kButtonCount] = {
    {Buttons::A, ControllerCommand::Accept},
    {Buttons::B, ControllerCommand::Back},
    {Buttons::X, ControllerCommand::ButtonX},
    {Buttons::Y, ControllerCommand::ButtonY},
    {Buttons::LeftShoulder, ControllerCommand::LeftShoulder},
    {Buttons::RightShoulder, ControllerCommand::RightShoulder},
    {Buttons::Back, ControllerCommand::Select},
    {Buttons::Start, ControllerCommand::Pause},
    {Buttons::DPadLeft, ControllerCommand::Left},
    {Buttons::DPadRight, ControllerCommand::Right},
    {Buttons::DPadUp, ControllerCommand::Up},
    {Buttons::DPadDown, ControllerCommand::Down},
};

// Serves both the translation of incoming samples and EnableAllGestures, so a gesture left out
// here is not switched on there and arrives as None.
constexpr std::pair<GestureType, GestureKind> kGestureKinds[] = {
    {GestureType::Tap, GestureKind::Tap},
    {GestureType::DoubleTap, GestureKind::DoubleTap},
    {GestureType::Hold, GestureKind::Hold},
    {GestureType::HorizontalDrag, GestureKind::HorizontalDrag},
    {GestureType::VerticalDrag, GestureKind::VerticalDrag},
    {GestureType::FreeDrag, GestureKind::FreeDrag},
    {GestureType::Pinch, GestureKind::Pinch},
    {GestureType::Flick, GestureKind::Flick},
    {GestureType::DragComplete, GestureKind::DragComplete},
    {GestureType::PinchComplete, GestureKind::PinchComplete},
};

// Compares whole values, so several gesture flags combined match no entry and give None.
GestureKind ToGestureKind(GestureType type) {
    for (const auto& [known, kind] : kGestureKinds) {
        if (known == type) return kind;
    }
    return GestureKind::None;
}

PointerKind ToPointerKind(TouchLocationState state) {
    switch (state) {
        case TouchLocationState::Moved: return PointerKind::Moved;
        case TouchLocationState::Pressed: return PointerKind::Pressed;
        case TouchLocationState::Released: return PointerKind::Released;
        default: return PointerKind::None;
    }
}

}  // namespace

// Touch support is read once, here. Without a panel, Update passes over touches and gestures for
// the whole life of the manager.
InputManager::InputManager(Game& game)
    : GameComponent(game), touchConnected_(TouchPanel::GetCapabilities().isConnected) {
    if (!touchConnected_) return;
    StaticRegistry::GetLogger<TypeLogger<InputManager>>().WriteLine(fmt::format(
        "The touch panel takes up to {} touches", TouchPanel::GetCapabilities().maximumTouchCount));
}

void InputManager::Initialize() {
    // Both callbacks capture this manager, and lifetime_ holds their subscriptions until Dispose
    // clears them. The flag they set is read by UpdateMouse alone.
    lifetime_ += GetGame().Activated.Subscribe([this] { active_ = true; });
    lifetime_ += GetGame().Deactivated.Subscribe([this] { active_ = false; });
    active_ = true;
    // Announces a controller that is already plugged in, so only those who subscribed to
    // NavigationDeviceChanged before this call hear of it.
    Refresh();
}

void InputManager::Dispose() {
    lifetime_.Clear();
}

void InputManager::Update(const GameTime& gameTime) {
    UpdateKeyboard(gameTime);
    // Any handler may switch input off, and means at once.
    if (touchConnected_ && IsEnabled()) {
        UpdateTouches();
        UpdateGestures();
    }
    if (IsEnabled()) {
        // The axes come before the buttons, so a change of connection and the new stick values are
        // announced ahead of the frame's commands.
        Refresh();
        UpdateControllerButtons(gameTime);
    }
}

Subscription InputManager::BindKey(Keys key, KeyHandler handler) {
    return Subscription::OnReset(
        [token = AddKeyHandler({}, key, std::move(handler))] { RemoveKeyHandler(token); });
}

Subscription InputManager::BindKeyRepeat(Keys key, KeyRepeatHandler handler) {
    return Subscription::OnReset(
        [token = AddKeyRepeatHandler({}, key, std::move(handler))] { RemoveKeyHandler(token); });
}

KeyBindingToken InputManager::AddKeyHandler(std::string tag, Keys key, KeyHandler handler) {
    return bindings_.emplace_back(std::make_shared<KeyPressBinding>(std::move(tag), key, std::move(handler)));
}

KeyBindingToken InputManager::AddKeyRepeatHandler(std::string tag, Keys key, KeyRepeatHandler handler) {
    return bindings_.emplace_back(
        std::make_shared<KeyRepeatBinding>(std::move(tag), key, std::move(handler)));
}

void InputManager::RemoveKeyHandler(const KeyBindingToken& token) {
    // An expired token locks to null, so a second removal after the binding has gone has no
    // effect.
    if (const auto binding = token.lock()) binding->MarkRemoved();
}

void InputManager::RemoveKeyHandlers(std::string_view tag) {
    for (const auto& binding : bindings_) {
        if (binding->GetTag() == tag) binding->MarkRemoved();
    }
}

bool InputManager::HasKeyHandlers(std::string_view tag) const {
    // Bindings made by BindKey carry an empty tag and have no named owner, so an empty tag answers
    // false instead of matching them.
    return !tag.empty() && std::ranges::any_of(bindings_, [tag](const auto& binding) {
        return !binding->IsRemoved() && binding->GetTag() == tag;
    });
}

void InputManager::UpdateKeyboard(const GameTime& gameTime) {
    // Bindings that handlers remove later in this frame stay in the list and may still be queued;
    // DispatchKeyEvents skips them by their mark.
    std::erase_if(bindings_, [](const auto& binding) { return binding->IsRemoved(); });
    const KeyboardState keyboard = Keyboard::GetState();

    const auto isReleased = [&keyboard](const HeldKey& held) { return keyboard.IsKeyUp(held.key); };
    // Releases are queued before the keys leave heldKeys_, because that list is the only record of
    // what was down in the last frame.
    for (const HeldKey& held : heldKeys_) {
        if (isReleased(held)) QueueKeyEvents(held.key, 0);
    }
    std::erase_if(heldKeys_, isReleased);
    DispatchKeyEvents(false);

    // Repeats travel with the presses, so that handlers see them as pressed.
    UpdateKeyRepeat(gameTime);
    for (const Keys key : keyboard.GetPressedKeys()) {
        if (std::ranges::find(heldKeys_, key, &HeldKey::key) != heldKeys_.end()) continue;
        QueueKeyEvents(key, 0);
        // The press time starts the repeat clock: a key pressed at 2000 ms has its first repeat
        // due at 2500 ms and further ones every 50 ms.
        heldKeys_.push_back({key, gameTime.total});
    }
    DispatchKeyEvents(true);
}

void InputManager::UpdateKeyRepeat(const GameTime& gameTime) {
    for (const HeldKey& held : heldKeys_) {
        if (const auto count = held.ShouldRepeat(gameTime)) QueueKeyEvents(held.key, *count);
    }
}

// The queue holds its own shared pointers, so a handler may add bindings during a dispatch, and
// make bindings_ reallocate, without disturbing the loop. A binding added that way hears nothing
// until keys are queued again.
void InputManager::QueueKeyEvents(Keys key, int repeatCount) {
    for (const auto& binding : bindings_) {
        if (binding->GetKey() == key) eventQueue_.push_back({binding, repeatCount});
    }
}

void InputManager::DispatchKeyEvents(bool pressed) {
    for (const auto& [binding, repeatCount] : eventQueue_) {
        const Keys key = binding->GetKey();
        // If the second of three bindings for a key answers true, the third is skipped, while
        // queued events of other keys still go out.
        if (binding->IsRemoved() || std::ranges::find(handledKeys_, key) != handledKeys_.end()) continue;
        if (binding->Handle(pressed, repeatCount)) handledKeys_.push_back(key);
    }
    // An answer counts for one batch; the next batch asks the key's bindings again from the first.
    handledKeys_.clear();
    eventQueue_.clear();
}

void InputManager::UpdateTouches() {
    for (const TouchLocation& touch : TouchPanel::GetState()) {
        EngineServices::UiHost->DispatchTouch(touch.id, ToPointerKind(touch.state),
                                              ToVirtual(touch.position));
    }
}

void InputManager::UpdateGestures() {
    // Reads until none is left, since several gestures can be waiting in one frame.
    while (TouchPanel::IsGestureAvailable()) {
        const GestureSample gesture = TouchPanel::ReadGesture();
        // Deltas are differences, in which the offset cancels out, so they are only scaled. With
        // an offset of (100, 0) and a scale of 0.5, the pixel (300, 80) becomes (100, 40) and a
        // delta of (20, 0) becomes (10, 0).
        EngineServices::UiHost->DispatchGesture(ToGestureKind(gesture.type), ToVirtual(gesture.position),
                                                ToVirtual(gesture.position2), gesture.delta * scale_,
                                                gesture.delta2 * scale_);
    }
}

void InputManager::UpdateMouse() {
    // The stored state stays as it was while the game is inactive, so a button let go in the
    // meantime is reported as released by the first call afterwards.
    if (!active_) return;
    const MouseState mouse = Mouse::GetState();
    const MouseState previous = std::exchange(previousMouse_, mouse);
    const auto send = [&](PointerKind kind) {
        EngineServices::UiHost->DispatchTouch(kMousePointerId, kind, ToVirtual(Vector2(mouse.x, mouse.y)));
    };

    // Movement with the button up sends nothing, as no finger would be touching the screen.
    if (!previous.leftButton) {
        if (mouse.leftButton) send(PointerKind::Pressed);
        return;
    }
    // The move goes out before the release, so the pointer reaches its last position while still
    // pressed.
    if (mouse.x != previous.x || mouse.y != previous.y) send(PointerKind::Moved);
    if (!mouse.leftButton) send(PointerKind::Released);
}

void InputManager::EnableAllGestures() {
    // Starting from none also drops a tap that was enabled earlier, because the loop only adds.
    DisableAllGestures();
    for (const auto& [type, kind] : kGestureKinds) {
        if (type != GestureType::Tap) EnableGestures(type);
    }
}

void InputManager::DisableAllGestures() {
    TouchPanel::SetEnabledGestures(GestureType::None);
}

void InputManager::EnableGestures(GestureType gestures) {
    TouchPanel::SetEnabledGestures(TouchPanel::GetEnabledGestures() | gestures);
}

void InputManager::DisableGestures(GestureType gestures) {
    TouchPanel::SetEnabledGestures(TouchPanel::GetEnabledGestures() & ~gestures);
}

void InputManager::Refresh() {
    const GamePadState pad = GamePad::GetState();
    if (pad.isConnected != navigationDeviceConnected_) {
        // Listeners hear nothing once it is gone, so leave them with the sticks at rest.
        if (!pad.isConnected) SetAnalogInput(0, 0, 0, 0, 0, 0);
        // The flag changes before the event, so a listener that asks the manager sees the new
        // state. The zeroing above needs the old one, since SetAnalogInput raises its event only
        // while the flag is set.
        navigationDeviceConnected_ = pad.isConnected;
        NavigationDeviceChanged.Raise(pad.isConnected);
    }
    if (!pad.isConnected) return;

    // Each axis is treated by itself. A stick axis at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and
    // one at 0.1 gives 0.
    const auto stick = [](float value) { return WithoutDeadZone(value, kStickDeadZone); };
    const auto trigger = [](float value) { return WithoutDeadZone(value, kTriggerDeadZone); };
    SetAnalogInput(stick(pad.axes.leftStick.x), stick(pad.axes.leftStick.y), stick(pad.axes.rightStick.x),
                   stick(pad.axes.rightStick.y), trigger(pad.axes.rightTrigger),
                   trigger(pad.axes.leftTrigger));
}

void InputManager::UpdateControllerButtons(const GameTime& gameTime) {
    const GamePadState pad = GamePad::GetState();
    for (const auto& [button, command] : kButtonCommands) {
        // Asked again for each button, since a command may switch the manager off. The remaining
        // buttons keep their press times, and a change among them is noticed by the next update
        // that runs.
        if (!IsEnabled()) return;
        std::optional<TimeSpan>& pressTime = buttonPressTimes_[static_cast<std::size_t>(button)];
        // An unplugged controller counts as having its buttons up, so a button held at that moment
        // still sends its release.
        const bool down = pad.isConnected && pad.IsButtonDown(button);
        // A press time is stored exactly while the button counts as down, so a mismatch means that
        // it has just changed.
        if (down != pressTime.has_value()) {
            pressTime = down ? std::optional(gameTime.total) : std::nullopt;
            SendCommand(command, down, 0);
        } else if (down) {
            if (const auto count = GetDueRepeat(*pressTime, gameTime)) SendCommand(command, true, *count);
        }
    }
}

bool InputManager::SendCommand(ControllerCommand command, bool pressed, int repeatCount) {
    return EngineServices::UiHost->GetFocusManager().HandleCommand(command, pressed, repeatCount);
}

void InputManager::SetAnalogInput(float leftX, float leftY, float rightX, float rightY, float rightTrigger,
                                  float leftTrigger) {
    // The values are stored even without a controller; only the event depends on the connection.
    analogInput_ = {leftX, leftY, rightX, rightY, rightTrigger, leftTrigger};
    if (navigationDeviceConnected_) {
        AnalogInputChanged.Raise(leftX, leftY, rightX, rightY, rightTrigger, leftTrigger);
    }
}

}  // namespace engine
