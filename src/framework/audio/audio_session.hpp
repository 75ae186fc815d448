#pragma once

#include <optional>
#include <string>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/singleton.hpp"
#include "framework/prelude.hpp"

namespace framework {

class AudioDevice;

/// The game's claim on the machine's sound. On a desktop nothing else takes the sound away from the game
/// but the sound device itself: it is interrupted while the device is away.
class AudioSession : public Singleton<AudioSession> {
public:
    explicit AudioSession(AudioDevice& device);

    /// Raised on the main thread when the sound is taken away from the game, and when it is back.
    Event<> InterruptionBegan;
    Event<> InterruptionEnded;

    /// Nothing when the session is now as asked; otherwise why not.
    std::optional<std::string> SetActive(bool active);
    bool IsActive() const { return active_; }

private:
    AudioDevice& device_;
    bool active_ = true;
    Lifetime lifetime_;
};

}  // namespace framework
