#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "framework/input/keys.hpp"

namespace framework {

/// The keys held during one update, in the order they went down.
class KeyboardState {
public:
    std::span<const Keys> GetPressedKeys() const { return {keys_.data(), count_}; }
    bool IsKeyDown(Keys key) const {
        return std::find(keys_.begin(), keys_.begin() + count_, key) != keys_.begin() + count_;
    }
    bool IsKeyUp(Keys key) const { return !IsKeyDown(key); }

    void Set(Keys key, bool down);

private:
    static constexpr std::size_t kMaxHeldKeys = 16;

    std::array<Keys, kMaxHeldKeys> keys_{};
    std::size_t count_ = 0;
};

class Keyboard {
public:
    /// The same all through an update. However short a press is, one update sees it.
    static const KeyboardState& GetState();
};

}  // namespace framework
