/*
 * Sorts incoming input between the overlays and the game, then hands the game one steady picture
 * per update. Presses, text, wheel turns and touches are offered to the overlay stack first, and
 * an id of 0 means that no overlay took them. Whoever took a press is remembered, so its release
 * goes to the same place. The game's share waits in pending lists and touch records until
 * BeginUpdate moves it into the states that stay fixed until the next call.
 */
#include "framework/input/input_hub.hpp"

#include <algorithm>
#include <bitset>

#include "framework/game/overlay_stack.hpp"

namespace framework {
namespace {

/// Applies the oldest pending change of each key or button and keeps the later ones for the next update.
template <typename Change, typename Apply>
void ApplyFirstChanges(std::vector<Change>& pending, Apply apply) {
    // Codes that are equal modulo 256 share a bit; the later one would merely wait for another
    // update.
    constexpr std::size_t kCodeCount = 256;
    std::bitset<kCodeCount> changed;
    // The predicate does the applying while it decides what to erase. With down, up, down pending
    // for one key, the first update applies down, the second up and the third down, so a quick
    // double press is not merged.
    std::erase_if(pending, [&](const Change& change) {
        const std::size_t code = static_cast<std::size_t>(change.code) % kCodeCount;
        if (changed[code]) return false;
        changed[code] = true;
        apply(change.code, change.down);
        return true;
    });
}

}  // namespace

// The first press picks an owner through Offer and records it in held. Repeats and the release
// skip Offer and go straight to that owner, even if another overlay has opened since.
template <typename Code>
void InputHub::SendSwitch(Switches<Code>& switches, Code code, bool down,
                          bool (Overlay::*handler)(Code, bool)) {
    const auto hold = std::ranges::find(switches.held, code, &Switches<Code>::Hold::code);
    if (hold == switches.held.end()) {
        // A release without a recorded press is dropped, such as the real key-up that follows
        // ReleaseAll.
        if (!down) return;
        const int overlayId =
            overlays_.Offer([&](Overlay& overlay) { return (overlay.*handler)(code, true); });
        switches.held.push_back({code, overlayId});
        if (overlayId == 0) switches.pending.push_back({code, true});
        return;
    }

    // Copied out because the erase below invalidates hold. The erase comes before the handler
    // call, so input sent from inside the handler already finds the code released.
    const int overlayId = hold->overlayId;
    if (!down) switches.held.erase(hold);
    if (overlayId == 0 && !down) switches.pending.push_back({code, false});
    if (Overlay* overlay = overlays_.Find(overlayId)) (overlay->*handler)(code, down);
}

void InputHub::SendKey(Keys key, bool down) {
    if (key != Keys::None) SendSwitch(keys_, key, down, &Overlay::OnKey);
}

void InputHub::SendButton(Buttons button, bool down) {
    SendSwitch(buttons_, button, down, &Overlay::OnButton);
}

void InputHub::SendText(std::string_view text) {
    overlays_.Offer([text](Overlay& overlay) { return overlay.OnText(text); });
}

void InputHub::SendWheel(float notches) {
    const int taker =
        overlays_.Offer([&](Overlay& overlay) { return overlay.OnWheel(notches, mousePosition_); });
    if (taker == 0) pendingWheelNotches_ += notches;
}

void InputHub::SendMouseMove(Vector2 position) {
    mousePosition_ = position;
    // While the button is up there is no touch for kMouseFinger, so SendTouch drops this move and
    // only the position is kept.
    SendTouch(kMouseFinger, TouchLocationState::Moved, position);
}

void InputHub::SendMouseButton(bool down, Vector2 position) {
    mousePosition_ = position;
    SendTouch(kMouseFinger, down ? TouchLocationState::Pressed : TouchLocationState::Released, position);
}

void InputHub::SendTouch(std::int64_t finger, TouchLocationState state, Vector2 position) {
    // Lifted records are passed over: a finger may press again while its earlier release still
    // waits to be reported, and then gets a second record with a new id.
    const auto touch = std::ranges::find_if(
        touches_, [finger](const Touch& each) { return each.finger == finger && !each.lifted; });
    if (touch == touches_.end()) {
        if (state == TouchLocationState::Pressed) PressTouch(finger, position);
        return;
    }

    touch->position = position;
    touch->lifted = state == TouchLocationState::Released;
    if (Overlay* overlay = overlays_.Find(touch->overlayId)) {
        // A second Pressed for a finger that is already down reaches the overlay as Moved.
        overlay->OnTouch({touch->id, touch->lifted ? state : TouchLocationState::Moved, position});
    }
}

void InputHub::PressTouch(std::int64_t finger, Vector2 position) {
    const TouchLocation press{nextTouchId_++, TouchLocationState::Pressed, position};
    const int overlayId = overlays_.Offer([&press](Overlay& overlay) { return overlay.OnTouch(press); });
    // Recorded even when an overlay took the press, since later moves and the release find their
    // owner here.
    touches_.push_back({.finger = finger,
                        .id = press.id,
                        .pressPosition = position,
                        .position = position,
                        .overlayId = overlayId});
}

void InputHub::SendGesture(const GestureSample& gesture) {
    if ((gesture.type & enabledGestures_) != GestureType::None && !overlays_.HasModal())
        gestures_.push_back(gesture);
}

void InputHub::SendGamePadConnected(bool connected) {
    gamePad_.isConnected = connected;
    if (!connected) ReleaseButtons();
}

void InputHub::SendAxes(const GamePadAxes& axes) {
    gamePad_.axes = axes;
    overlays_.Offer([&axes](Overlay& overlay) {
        // The answer is false whatever the overlay does with the axes, so none of them claims the
        // event, and the game's copy is already set.
        overlay.OnAxes(axes);
        return false;
    });
}

void InputHub::SendAccelerometerPresent(bool present) {
    accelerometerPresent_ = present;
    if (!present) acceleration_.reset();
}

void InputHub::SendAcceleration(Vector3 inG) {
    if (accelerometerPresent_ && accelerometerStarted_) acceleration_ = inG;
}

// Goes through SendButton so that owners hear of each release. The loop ends because SendSwitch
// erases the hold.
void InputHub::ReleaseButtons() {
    while (!buttons_.held.empty()) SendButton(buttons_.held.front().code, false);
    SendAxes({});
}

void InputHub::ReleaseAll() {
    while (!keys_.held.empty()) SendKey(keys_.held.front().code, false);
    ReleaseButtons();
    // By index: an overlay that hears of a release may send touches of its own.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!touches_[i].lifted)
            SendTouch(touches_[i].finger, TouchLocationState::Released, touches_[i].position);
    }
}

void InputHub::Reset() {
    // Must come first: the overlays hear their releases while the holds still exist. The releases
    // it queues for the game are then thrown away with the pending lists.
    ReleaseAll();
    keys_ = {};
    buttons_ = {};
    keyboard_ = {};
    gamePad_.buttons = 0;
    touches_.clear();
    touchLocations_.clear();
    enabledGestures_ = GestureType::None;
    gestures_.clear();
    accelerometerStarted_ = false;
    acceleration_.reset();
}

void InputHub::BeginUpdate() {
    ApplyFirstChanges(keys_.pending, [this](Keys key, bool down) { keyboard_.Set(key, down); });
    ApplyFirstChanges(buttons_.pending, [this](Buttons button, bool down) {
        // The button's value is a bit index: 3 gives the mask 8.
        const unsigned bit = 1U << static_cast<int>(button);
        gamePad_.buttons = down ? gamePad_.buttons | bit : gamePad_.buttons & ~bit;
    });
    wheelNotches_ = std::exchange(pendingWheelNotches_, 0.0f);
    AdvanceTouches();
}

void InputHub::AdvanceTouches() {
    // An overlay's touch goes as soon as it is lifted. The game's touch stays until Released has
    // been reported, and if the game ever read the touch, until it has read the release as well.
    std::erase_if(touches_, [](const Touch& touch) {
        if (touch.overlayId != 0) return touch.lifted;
        return touch.reported == TouchLocationState::Released && (touch.releaseRead || !touch.everRead);
    });

    touchLocations_.clear();
    for (Touch& touch : touches_) {
        if (touch.overlayId != 0) continue;
        // Invalid means not reported yet. A tap that began and ended between two updates is still
        // Pressed at its starting point now, and Released in the next update.
        if (touch.reported == TouchLocationState::Invalid) {
            touch.reported = TouchLocationState::Pressed;
            touchLocations_.push_back({touch.id, touch.reported, touch.pressPosition});
        } else {
            touch.reported = touch.lifted ? TouchLocationState::Released : TouchLocationState::Moved;
            touchLocations_.push_back({touch.id, touch.reported, touch.position});
        }
    }
}

std::span<const TouchLocation> InputHub::ReadTouches() {
    for (Touch& touch : touches_) {
        // Skips touches that arrived after the last BeginUpdate, which are not in touchLocations_
        // yet, and those owned by overlays, which never leave Invalid.
        if (touch.reported == TouchLocationState::Invalid) continue;
        touch.everRead = true;
        touch.releaseRead = touch.reported == TouchLocationState::Released;
    }
    return touchLocations_;
}

}  // namespace framework
