#include "framework/audio/audio_device.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>

#include <unistd.h>
#include <chrono>
#include <utility>

#include "base/log.hpp"

namespace framework {
namespace {

/// Without a sound card the system's sound libraries fill the terminal with complaints while they search.
class MutedStandardError {
public:
    MutedStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;
    ~MutedStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

/// Asking whether the device is still connected costs next to nothing; opening it again does not.
constexpr std::chrono::milliseconds kConnectionCheckInterval{500};
constexpr std::chrono::seconds kReopenInterval{2};

}  // namespace

struct AudioDevice::Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    Output() {
        const MutedStandardError muted;
        device = alcOpenDevice(nullptr);
        if (device) context = alcCreateContext(device, nullptr);
        if (context) alcMakeContextCurrent(context);
    }

    /// A device that cannot tell is taken to be there.
    bool IsConnected() const {
        if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return true;
        ALCint connected = 1;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        return connected != 0;
    }

    ~Output() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice(bool wanted) {
    if (!wanted) return;
    output_ = std::make_shared<Output>();
    if (output_->context) return;
    output_.reset();
    LogWarning("No sound device was found, so the game is silent.");
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::Suspend() {
    if (output_ && !suspended_) alcDevicePauseSOFT(output_->device);
    suspended_ = true;
}

void AudioDevice::Resume() {
    if (output_ && suspended_) alcDeviceResumeSOFT(output_->device);
    suspended_ = false;
}

void AudioDevice::Advance(TimeSpan elapsed) {
    if (!suspended_) clock_ += elapsed;
}

void AudioDevice::CheckConnection() {
    const Clock::time_point now = Clock::now();
    if (now < nextCheck_) return;
    if (lost_) {
        nextCheck_ = now + kReopenInterval;
        TryToReopen();
    } else {
        nextCheck_ = now + kConnectionCheckInterval;
        if (output_ && !simulated_.value_or(output_->IsConnected())) LoseOutput();
    }
}

void AudioDevice::SimulateConnection(std::optional<bool> connected) {
    simulated_ = connected;
    nextCheck_ = {};
}

void AudioDevice::LoseOutput() {
    LogWarning("The sound device has gone away; the game looks for it again every few seconds.");
    // Closed at once: whatever still refers to it finds it expired and goes silent.
    output_.reset();
    lost_ = true;
    Lost.Raise();
}

void AudioDevice::TryToReopen() {
    if (!simulated_.value_or(true)) return;
    auto output = std::make_shared<Output>();
    if (!output->context || !output->IsConnected()) return;
    // A halt asked for while the output was away holds for the new one.
    if (suspended_) alcDevicePauseSOFT(output->device);
    output_ = std::move(output);
    lost_ = false;
    LogInfo("The sound device is back.");
    Returned.Raise();
}

}  // namespace framework
