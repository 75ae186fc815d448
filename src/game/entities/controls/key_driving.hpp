#pragma once

#include "base/time_span.hpp"
#include "game/entities/controls/drive_action.hpp"
#include "game/prelude.hpp"

namespace game {

/// Throttle and steering from keys and buttons that are either down or up. Of two opposite ones the later
/// wins, and the other takes over again when that is let go.
///
/// A key cannot be pressed halfway, so it moves its axis at a rate instead: a tap turns the wheel a little
/// and a held key all the way, and a let-go wheel comes back to the centre. The throttle opens the same way,
/// but closes at once, which brakes.
class KeyDriving {
public:
    /// Seconds from the centre to full lock, and from full lock back to the centre.
    static constexpr double kSecondsToFullLock = 0.5;
    static constexpr double kSecondsToCentre = 0.25;
    /// Seconds from a closed to a fully open throttle.
    static constexpr double kSecondsToFullThrottle = 0.7;
    /// Without the boost, the throttle opens this far at most: full throttle is too much for parking.
    static constexpr float kGentleThrottle = 0.6f;

    /// Ignores the actions that do not drive.
    void Set(DriveAction action, bool pressed);
    bool IsHeld(DriveAction action) const;

    /// Moves steering and throttle towards what the keys ask, by the time that has passed.
    void Update(TimeSpan elapsed);

    float GetThrottle() const;
    float GetSteering() const { return steering_.position; }

    /// Back to neutral until the next press or release, although keys may still be down.
    void Neutralise();

private:
    struct Axis {
        void Set(bool& key, bool pressed);

        bool positive = false;
        bool negative = false;
        /// -1, 0 or 1: where the keys drive the axis.
        float wanted = 0;
        float position = 0;
    };

    Axis throttle_;
    Axis steering_;
    bool boost_ = false;
};

}  // namespace game
