// The device classes are views of the platform's InputHub.

#include <algorithm>
#include <stdexcept>

#include "framework/game/event_pump.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/input/accelerometer.hpp"
#include "framework/input/input_hub.hpp"

namespace framework {
namespace {

InputHub& Hub() {
    return GamePlatform::Require().GetInput();
}

}  // namespace

void KeyboardState::Set(Keys key, bool down) {
    // Taking the key out first keeps it from being listed twice when it is set down again, and
    // closes the gap so that the first `count_` entries stay the held keys. Once the array is
    // full, a further key is dropped.
    count_ =
        static_cast<std::size_t>(std::remove(keys_.begin(), keys_.begin() + count_, key) - keys_.begin());
    if (down && count_ < keys_.size()) keys_[count_++] = key;
}

// Refers to the hub's own state, so a caller comparing two moments must copy the earlier one.
const KeyboardState& Keyboard::GetState() {
    return Hub().keyboard_;
}

MouseState Mouse::GetState() {
    const InputHub& hub = Hub();
    // The button is worked out from the mouse's touch: it counts only with overlay id 0 and while
    // last reported as pressed or moved.
    const bool down = std::ranges::any_of(hub.touches_, [](const InputHub::Touch& touch) {
        return touch.finger == InputHub::kMouseFinger && touch.overlayId == 0 &&
               (touch.reported == TouchLocationState::Pressed || touch.reported == TouchLocationState::Moved);
    });
    return {static_cast<int>(hub.mousePosition_.x), static_cast<int>(hub.mousePosition_.y), down,
            hub.wheelNotches_};
}

std::span<const TouchLocation> TouchPanel::GetState() {
    return Hub().ReadTouches();
}

GestureType TouchPanel::GetEnabledGestures() {
    return Hub().enabledGestures_;
}

void TouchPanel::SetEnabledGestures(GestureType gestures) {
    Hub().enabledGestures_ = gestures;
}

bool TouchPanel::IsGestureAvailable() {
    return !Hub().gestures_.empty();
}

GestureSample TouchPanel::ReadGesture() {
    if (!IsGestureAvailable()) throw std::logic_error("no gesture is available");
    // Copied before the pop, which destroys the queue's element.
    const GestureSample gesture = Hub().gestures_.front();
    Hub().gestures_.pop_front();
    return gesture;
}

GamePadState GamePad::GetState() {
    GamePadState state = Hub().gamePad_;
    // Under a modal overlay the sticks and triggers read as zero in this copy alone; the buttons
    // and the connection still show.
    if (Hub().overlays_.HasModal()) state.axes = {};
    return state;
}

bool GamePad::Rumble(float strength, TimeSpan duration) {
    return GamePlatform::Require().GetEventPump().Rumble(strength, duration);
}

bool Accelerometer::IsSupported() {
    // The instance is tested first, so without a platform the answer is false and the hub is not
    // asked for.
    return GamePlatform::Instance && Hub().accelerometerPresent_;
}

void Accelerometer::Start() {
    Hub().accelerometerStarted_ = true;
    GamePlatform::Instance->GetEventPump().SetSensorWanted(true);
}

void Accelerometer::Stop() {
    Hub().accelerometerStarted_ = false;
    // Without this, a later start would hand out the old reading until a new sample came.
    Hub().acceleration_.reset();
    GamePlatform::Instance->GetEventPump().SetSensorWanted(false);
}

std::optional<Vector3> Accelerometer::GetLatestSample() {
    return Hub().acceleration_;
}

}  // namespace framework
