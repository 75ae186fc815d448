#include "game/entities/controls/key_driving.hpp"

namespace game {
namespace {

/// A key cannot be pressed halfway, and full throttle is too much for parking.
constexpr float kGentleThrottle = 0.6f;

}  // namespace

void KeyDriving::Axis::Set(bool& key, bool pressed) {
    key = pressed;
    if (pressed) {
        value = &key == &positive ? 1 : -1;
    } else {
        value = positive ? 1 : (negative ? -1 : 0);
    }
}

void KeyDriving::Set(DriveAction action, bool pressed) {
    switch (action) {
        case DriveAction::Forward: return throttle_.Set(throttle_.positive, pressed);
        case DriveAction::Back: return throttle_.Set(throttle_.negative, pressed);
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

float KeyDriving::GetThrottle() const {
    return throttle_.value * (boost_ ? 1 : kGentleThrottle);
}

}  // namespace game
