#pragma once

#include "base/event.hpp"
#include "base/time_span.hpp"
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
    /// Nothing: the axes arrive by themselves.
    void Update(TimeSpan /*elapsed*/) {}

    /// k·x² + (1 - k)·|x|, with the sign of x.
    static float Curve(float x, float k);
    /// The six axes as the input manager reports them: the left stick's two, the right stick's two, then
    /// the right and the left trigger.
    void OnAxes(float leftX, float leftY, float rightX, float rightY, float rightTrigger, float leftTrigger);

private:
    Subscription axes_;
};

}  // namespace game
