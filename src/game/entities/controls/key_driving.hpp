#pragma once

#include "game/entities/controls/drive_action.hpp"

namespace game {

/// Throttle and steering from keys and buttons that are either down or up. Of two opposite ones the later
/// wins, and the other takes over again when that is let go.
class KeyDriving {
public:
    /// Ignores the actions that do not drive.
    void Set(DriveAction action, bool pressed);
    bool IsHeld(DriveAction action) const;

    float GetThrottle() const;
    float GetSteering() const { return steering_.value; }

    /// Back to neutral until the next press or release, although keys may still be down.
    void Neutralise() { throttle_.value = steering_.value = 0; }

private:
    struct Axis {
        void Set(bool& key, bool pressed);

        bool positive = false;
        bool negative = false;
        float value = 0;
    };

    Axis throttle_;
    Axis steering_;
    bool boost_ = false;
};

}  // namespace game
