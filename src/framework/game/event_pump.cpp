/*
 * Drains SDL's queue and sorts what it finds: focus, redraw and quit events go back to the caller
 * as notices, while keys, text, pointers, controller and acceleration go straight to the InputHub.
 * Poll feeds each event to Handle, which tries the pointer and controller handlers for whatever it
 * does not know itself. One controller is held at a time, remembered by SDL's instance id and
 * looked up again at each use. The open devices and the wish for motion data meet in UpdateSensor,
 * which runs again whenever either changes.
 */
#include "framework/game/event_pump.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "framework/game/game_window.hpp"
#include "framework/input/input_hub.hpp"
#include "framework/input/key_table.hpp"

namespace framework {
namespace {

/// In the order of Buttons.
constexpr SDL_GameControllerButton kButtons[kButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
};

// Null when no controller is held or SDL does not know the id as an open one; callers take null to
// mean there is no controller.
SDL_GameController* FindController(std::optional<int> id) {
    return id ? SDL_GameControllerFromInstanceID(*id) : nullptr;
}

// The result is a device index, good for opening the sensor but not the same as the instance id
// its events carry.
std::optional<int> FindMachineAccelerometer() {
    for (int index = 0; index < SDL_NumSensors(); ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) return index;
    }
    return std::nullopt;
}

// SDL reports acceleration in metres per second squared, so a reading of 9.80665 on one axis
// becomes 1.
Vector3 ToG(const float* metresPerSecondSquared) {
    return Vector3(metresPerSecondSquared[0], metresPerSecondSquared[1], metresPerSecondSquared[2]) /
           SDL_STANDARD_GRAVITY;
}

std::optional<EventPump::Notice> ToNotice(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return EventPump::Notice::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: return EventPump::Notice::FocusLost;
        case SDL_WINDOWEVENT_RESTORED:
            // A window can come back without getting the keyboard. Only its picture is then stale,
            // and the game must not be woken.
            return SDL_GetKeyboardFocus() ? EventPump::Notice::FocusGained : EventPump::Notice::NeedsRedraw;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return EventPump::Notice::NeedsRedraw;
        default: return std::nullopt;
    }
}

}  // namespace

// UpdateSensor is called here as well because OpenController reaches it only when it opens a
// controller; without one, the hub would not hear of the machine's own accelerometer.
EventPump::EventPump(GameWindow& window, InputHub& input) : window_(window), input_(input) {
    OpenController();
    UpdateSensor();
}

EventPump::~EventPump() {
    // Must come first: CloseController ends in UpdateSensor, which closes the machine's sensor
    // only when it is no longer wanted. The hub is told of the lost controller too, so it has to
    // outlive the pump.
    sensorWanted_ = false;
    CloseController();
}

std::optional<EventPump::Notice> EventPump::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Events behind this one stay in SDL's queue for the next call, so the loop answers a
        // notice before later input is delivered.
        if (const std::optional<Notice> notice = Handle(event)) return notice;
    }
    return std::nullopt;
}

void EventPump::Wait(TimeSpan timeout) {
    // SDL's own wait turns into polling every millisecond as soon as controllers are watched.
    constexpr int kSliceMilliseconds = 25;
    // A timeout of 100 ms makes at most four sleeps of 25 ms, and one of 10 ms a single sleep of
    // 10. Below one millisecond it returns without looking at the queue.
    for (auto left = static_cast<int>(timeout.GetTotalMilliseconds()); left > 0; left -= kSliceMilliseconds) {
        SDL_PumpEvents();
        // The range stops short of the marker that SDL queues for its own polling; counted as an
        // event, it would end the wait for nothing.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1)) return;
        SDL_Delay(std::min(left, kSliceMilliseconds));
    }
}

std::optional<EventPump::Notice> EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Notice::Quit;  // also SIGINT and SIGTERM
        case SDL_WINDOWEVENT: return ToNotice(event.window);
        case SDL_KEYDOWN:
        // Scancodes name the place of a key, whatever the keyboard layout. The repeats of a held
        // key are passed on as further presses.
        case SDL_KEYUP: input_.SendKey(KeyAt(event.key.keysym.scancode), event.type == SDL_KEYDOWN); break;
        case SDL_TEXTINPUT: input_.SendText(event.text.text); break;
        case SDL_SENSORUPDATE:
            // An empty sensorId_ equals no id, so readings are dropped while no sensor is held.
            if (event.sensor.which == sensorId_) input_.SendAcceleration(ToG(event.sensor.data));
            break;
        default: HandlePointer(event); HandleController(event);
    }
    return std::nullopt;
}

void EventPump::HandlePointer(const SDL_Event& event) {
    const auto sendFinger = [&](TouchLocationState state) {
        // Touch pads move the mouse; only screens give touches.
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // Clearing the sign bit keeps the id from being negative. SDL already gives the position
        // as fractions of the window, as ToBackBuffer expects.
        input_.SendTouch(event.tfinger.fingerId & std::numeric_limits<SDL_FingerID>::max(), state,
                         window_.ToBackBuffer({event.tfinger.x, event.tfinger.y}));
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input_.SendMouseMove(FromMouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A press that SDL made up from a finger is dropped, since the finger events report it
            // already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input_.SendMouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                                   FromMouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: input_.SendWheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN: sendFinger(TouchLocationState::Pressed); break;
        case SDL_FINGERMOTION: sendFinger(TouchLocationState::Moved); break;
        case SDL_FINGERUP: sendFinger(TouchLocationState::Released); break;
        default: break;
    }
}

Vector2 EventPump::FromMouse(int x, int y) const {
    // Mouse positions and GetSize share the window's units, which can differ from pixels on a
    // high-density display. In a window of 1280x720 the point (640, 360) becomes (0.5, 0.5).
    return window_.ToBackBuffer(Vector2(x, y) / window_.GetSize().ToVector2());
}

void EventPump::HandleController(const SDL_Event& event) {
    switch (event.type) {
        // For an added device the event holds a device index, for a removed one an instance id.
        // The index is not needed, as OpenController scans the whole list and does nothing if a
        // controller is already held.
        case SDL_CONTROLLERDEVICEADDED: OpenController(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which != controllerId_) break;
            CloseController();
            OpenController();  // another may be waiting
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The place in kButtons is the value in Buttons: SDL's Y is found at index 3 and sent
            // as value 3. A button that is not listed is ignored.
            if (const auto* button = std::ranges::find(kButtons, event.cbutton.button);
                button != std::end(kButtons)) {
                input_.SendButton(static_cast<Buttons>(button - kButtons),
                                  event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: SendAxes(); break;
        case SDL_CONTROLLERSENSORUPDATE:
            if (event.csensor.sensor == SDL_SENSOR_ACCEL) input_.SendAcceleration(ToG(event.csensor.data));
            break;
        default: break;
    }
}

void EventPump::OpenController() {
    // A headless platform never starts this subsystem, so no controller is opened there.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int index = 0; !controllerId_ && index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index) || !SDL_GameControllerOpen(index)) continue;
        controllerId_ = SDL_JoystickGetDeviceInstanceID(index);
        input_.SendGamePadConnected(true);
        // The id has to be stored before this call, which looks the controller up by it to see
        // whether it has an accelerometer.
        UpdateSensor();
    }
}

void EventPump::CloseController() {
    if (SDL_GameController* controller = FindController(controllerId_)) SDL_GameControllerClose(controller);
    // Cleared before UpdateSensor, so that the closed controller is not considered as a source of
    // motion.
    controllerId_.reset();
    input_.SendGamePadConnected(false);
    UpdateSensor();
}

// A change of one axis sends the current state of all six.
void EventPump::SendAxes() {
    SDL_GameController* controller = FindController(controllerId_);
    if (!controller) return;
    const auto read = [controller](SDL_GameControllerAxis axis) {
        // The raw range is lopsided: 32767 gives 1, but -32768 would give slightly less than -1
        // and is cut off.
        return std::max(-1.0f, SDL_GameControllerGetAxis(controller, axis) / float{SDL_JOYSTICK_AXIS_MAX});
    };
    input_.SendAxes({.leftStick = {read(SDL_CONTROLLER_AXIS_LEFTX), read(SDL_CONTROLLER_AXIS_LEFTY)},
                     .rightStick = {read(SDL_CONTROLLER_AXIS_RIGHTX), read(SDL_CONTROLLER_AXIS_RIGHTY)},
                     .leftTrigger = read(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                     .rightTrigger = read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)});
}

bool EventPump::Rumble(float strength, TimeSpan duration) {
    SDL_GameController* controller = FindController(controllerId_);
    // Written as a negation so that NaN is refused along with negative strengths.
    if (!controller || !(strength >= 0)) return false;
    // Both motors get the same level: 0.5 becomes 32767, and 1 or more becomes 65535.
    const auto level = static_cast<Uint16>(std::min(strength, 1.0f) * std::numeric_limits<Uint16>::max());
    const auto milliseconds = static_cast<Uint32>(std::max(0.0, duration.GetTotalMilliseconds()));
    return SDL_GameControllerRumble(controller, level, level, milliseconds) == 0;
}

void EventPump::SetSensorWanted(bool wanted) {
    sensorWanted_ = wanted;
    UpdateSensor();
}

// The machine's own accelerometer takes precedence, and a controller's serves only when there is
// none. Presence is reported whether or not motion is wanted, but a sensor is switched on only
// while it is.
void EventPump::UpdateSensor() {
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
    const std::optional<int> machineSensor = FindMachineAccelerometer();
    SDL_GameController* controller = FindController(controllerId_);
    const bool useController =
        !machineSensor && controller && SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL);
    input_.SendAccelerometerPresent(machineSensor || useController);

    if (useController)
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL,
                                           sensorWanted_ ? SDL_TRUE : SDL_FALSE);
    // The check of sensorId_ keeps repeated calls from opening the sensor twice. If opening fails
    // the id stays empty, and the next call tries again.
    if (sensorWanted_ && machineSensor && !sensorId_) {
        if (SDL_Sensor* sensor = SDL_SensorOpen(*machineSensor)) sensorId_ = SDL_SensorGetInstanceID(sensor);
    } else if (!sensorWanted_ && sensorId_) {
        SDL_SensorClose(SDL_SensorFromInstanceID(*sensorId_));
        sensorId_.reset();
    }
}

}  // namespace framework
