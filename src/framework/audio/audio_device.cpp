#include "framework/audio/audio_device.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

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

}  // namespace framework
