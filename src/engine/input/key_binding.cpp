/*
 * Passes key events to stored handlers, whose answers decide whether later bindings of the same
 * key are asked.
 */
#include "engine/input/key_binding.hpp"

#include <fmt/core.h>

#include <utility>

namespace engine {

std::string KeyBinding::ToString() const {
    return fmt::format("key {} for '{}'", static_cast<int>(key_), tag_);
}

KeyPressBinding::KeyPressBinding(std::string tag, Keys key, KeyHandler handler)
    : KeyBinding(std::move(tag), key), handler_(std::move(handler)) {}

bool KeyPressBinding::Handle(bool pressed, int repeatCount) {
    // The release overwrites the answer too. It starts as false, so a binding added while its key
    // is held lets repeats through.
    if (repeatCount == 0) lastResult_ = handler_(GetKey(), pressed);
    return lastResult_;
}

KeyRepeatBinding::KeyRepeatBinding(std::string tag, Keys key, KeyRepeatHandler handler)
    : KeyBinding(std::move(tag), key), handler_(std::move(handler)) {}

bool KeyRepeatBinding::Handle(bool pressed, int repeatCount) {
    return handler_(GetKey(), pressed, repeatCount);
}

}  // namespace engine
