/*
 * Passes the sound device's loss and return on as the beginning and end of an interruption.
 */
#include "framework/audio/audio_session.hpp"

#include "framework/audio/audio_device.hpp"

namespace framework {

AudioSession::AudioSession(AudioDevice& device) : device_(device) {
    lifetime_ += device_.Lost.Subscribe([this] { InterruptionBegan.Raise(); });
    lifetime_ += device_.Returned.Subscribe([this] { InterruptionEnded.Raise(); });
}

std::optional<std::string> AudioSession::SetActive(bool active) {
    // Only activation can be refused, and a refusal leaves active_ unchanged.
    if (active && device_.IsLost()) return "the sound device has gone away";
    active_ = active;
    return std::nullopt;
}

}  // namespace framework
