#pragma once

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// Driving with a game controller's axes: the left stick steers; the triggers or the right stick, whichever
/// is pushed farther, give throttle. Both events are raised in every frame while a controller is connected.
class ControllerInput {
public:
    ControllerInput();

    Event<float> SteeringChanged;
    Event<float> ThrottleChanged;

    /// Reads the controller now instead of in the next frame.
    static void Refresh();
    void Dispose() { axes_.Reset(); }

private:
    void OnAxes(float leftX, float rightY, float rightTrigger, float leftTrigger);

    Subscription axes_;
};

}  // namespace game
