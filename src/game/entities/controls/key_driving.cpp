/*
 * Turns key presses into gradually moving throttle and steering positions. `Set` only records
 * which way each axis should go, apart from closing the throttle at once; `Update` then moves the
 * positions by the elapsed time, and the getters read them. Boost scales the throttle as it is
 * read and leaves its position alone.
 */
#include "game/entities/controls/key_driving.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace game {
namespace {

/// Moves `position` towards `wanted` (-1, 0 or 1): away from zero at `outward` a second, and back towards it
/// at `inward`, which is infinite for an axis that snaps back.
float Approach(float position, float wanted, double outward, double inward, double seconds) {
    // True when the position must first come back to zero, because nothing is wanted or the
    // opposite side is.
    const bool returning = position != 0 && (wanted == 0 || (wanted > 0) != (position > 0));
    if (returning) {
        // An infinite `inward` makes this 0, so the axis is zeroed without using up time.
        // Otherwise the time left after reaching zero goes into the outward move: from 0.5 towards
        // -1 at rates 4 and 2, 0.2 seconds spend 0.125 returning and end at -0.15.
        const double needed = std::abs(position) / inward;
        if (seconds < needed) return static_cast<float>(position - std::copysign(inward * seconds, position));
        seconds -= needed;
        position = 0;
    }
    const double step = outward * seconds;
    return static_cast<float>(position + std::clamp(static_cast<double>(wanted - position), -step, step));
}

}  // namespace

void KeyDriving::Axis::Set(bool& key, bool pressed) {
    key = pressed;
    if (pressed) {
        // Tells the direction by address, so `key` must be this axis's own `positive` or
        // `negative`.
        wanted = &key == &positive ? 1 : -1;
    } else {
        wanted = positive ? 1 : (negative ? -1 : 0);
    }
}

void KeyDriving::Set(DriveAction action, bool pressed) {
    switch (action) {
        case DriveAction::Forward:
        case DriveAction::Back:
            throttle_.Set(action == DriveAction::Forward ? throttle_.positive : throttle_.negative, pressed);
            // Let go or turned round, the throttle closes at once.
            if (throttle_.wanted * throttle_.position <= 0) throttle_.position = 0;
            return;
        case DriveAction::Right: return steering_.Set(steering_.positive, pressed);
        case DriveAction::Left: return steering_.Set(steering_.negative, pressed);
        case DriveAction::Boost: boost_ = pressed; return;
        default: return;
    }
}

bool KeyDriving::IsHeld(DriveAction action) const {
    switch (action) {
        case DriveAction::Forward: return throttle_.positive;
        case DriveAction::Back: return throttle_.negative;
        case DriveAction::Right: return steering_.positive;
        case DriveAction::Left: return steering_.negative;
        case DriveAction::Boost: return boost_;
        default: return false;
    }
}

void KeyDriving::Update(TimeSpan elapsed) {
    const double seconds = elapsed.GetTotalSeconds();
    steering_.position =
        Approach(steering_.position, steering_.wanted, 1 / kSecondsToFullLock, 1 / kSecondsToCentre, seconds);
    throttle_.position =
        Approach(throttle_.position, throttle_.wanted, 1 / kSecondsToFullThrottle, HUGE_VAL, seconds);
}

float KeyDriving::GetThrottle() const {
    // At position 0.5 this gives 0.3, and 0.5 as soon as boost is held.
    return throttle_.position * (boost_ ? 1 : kGentleThrottle);
}

void KeyDriving::Neutralise() {
    // The key flags survive, so releasing Back while Forward is down drives forward again.
    for (Axis* axis : {&throttle_, &steering_}) axis->wanted = axis->position = 0;
}

}  // namespace game
