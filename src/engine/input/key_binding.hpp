#pragma once

#include <functional>
#include <string>

#include "engine/prelude.hpp"
#include "framework/input/keys.hpp"

namespace engine {

/// Handlers answer true to keep the key from the bindings registered after them.
using KeyHandler = std::function<bool(Keys key, bool pressed)>;
using KeyRepeatHandler = std::function<bool(Keys key, bool pressed, int repeatCount)>;

/// One handler's claim on one key, owned by the input manager.
class KeyBinding {
public:
    KeyBinding(std::string tag, Keys key) : tag_(std::move(tag)), key_(key) {}
    virtual ~KeyBinding() = default;

    /// `repeatCount` is 0 for the press and the release and counts up while the key is held.
    virtual bool Handle(bool pressed, int repeatCount) = 0;

    const std::string& GetTag() const { return tag_; }
    Keys GetKey() const { return key_; }
    void SetKey(Keys key) { key_ = key; }
    std::string ToString() const;

    /// A removed binding is never called again, not even by a dispatch that is under way.
    void MarkRemoved() { removed_ = true; }
    bool IsRemoved() const { return removed_; }

private:
    std::string tag_;
    Keys key_;
    bool removed_ = false;
};

/// Hears presses and releases only. It gives its last answer again for repeats, so a key that it took
/// does not leak to later bindings while held.
class KeyPressBinding final : public KeyBinding {
public:
    KeyPressBinding(std::string tag, Keys key, KeyHandler handler);
    bool Handle(bool pressed, int repeatCount) override;

private:
    KeyHandler handler_;
    bool lastResult_ = false;
};

/// Hears repeats as well.
class KeyRepeatBinding final : public KeyBinding {
public:
    KeyRepeatBinding(std::string tag, Keys key, KeyRepeatHandler handler);
    bool Handle(bool pressed, int repeatCount) override;

private:
    KeyRepeatHandler handler_;
};

}  // namespace engine
