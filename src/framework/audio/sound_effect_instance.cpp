/*
 * Runs one voice in two modes: through an OpenAL source while IsAudible holds, and otherwise by
 * arithmetic on the device's clock. The playback calls and setters go through Revive first, which
 * moves a silent voice back onto the output when it can. They also keep the silent state current
 * while the source is sounding, so GetState and Revive can carry on from it once the output is
 * lost.
 */
#include "framework/audio/sound_effect_instance.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_objects.hpp"

namespace framework {
namespace {

TimeSpan GetDeviceClock() {
    return AudioDevice::Instance ? AudioDevice::Instance->GetClock() : TimeSpan::Zero();
}

}  // namespace

SoundEffectInstance::SoundEffectInstance(std::shared_ptr<SampleBuffer> samples, TimeSpan duration)
    : samples_(std::move(samples)), source_(std::make_unique<AudioSource>()), duration_(duration) {
    if (IsAudible()) source_->Set(AL_BUFFER, static_cast<ALint>(samples_->GetName()));
}

SoundEffectInstance::~SoundEffectInstance() = default;

bool SoundEffectInstance::IsAudible() const {
    return samples_ && samples_->IsValid() && source_->IsValid();
}

void SoundEffectInstance::Revive() {
    if (!samples_ || IsAudible() || !AudioDevice::Instance || !AudioDevice::Instance->IsAvailable()) return;
    // Read before the source is valid again, while the state still comes from the clock.
    const SoundState state = GetState();
    const TimeSpan clock = GetDeviceClock();
    TimeSpan position = (state == SoundState::Paused ? silentPausedAt_ : clock) - silentStart_;
    if (!samples_->Revive() || !source_->Revive()) return;
    source_->Set(AL_BUFFER, static_cast<ALint>(samples_->GetName()));
    if (state == SoundState::Stopped) return;

    // A looped voice may have run silently past its end, where OpenAL accepts no offset: 7 s into
    // a 2 s loop becomes 1 s.
    if (looped_ && duration_ > TimeSpan::Zero()) {
        position = TimeSpan::FromTicks(position.GetTicks() % duration_.GetTicks());
    }
    alSourcef(source_->GetName(), AL_SEC_OFFSET, static_cast<ALfloat>(position.GetTotalSeconds()));
    alSourcePlay(source_->GetName());
    // OpenAL pauses only a source that is playing, so a paused voice has to be started first.
    if (state == SoundState::Paused) alSourcePause(source_->GetName());
}

void SoundEffectInstance::Play() {
    Revive();
    const SoundState state = GetState();
    if (state == SoundState::Playing) return;
    if (IsAudible()) alSourcePlay(source_->GetName());
    // Moves the start forward by the length of the pause: started at 3 s, paused at 5 s and
    // resumed at 10 s, it becomes 8 s, so 2 s still count as played.
    silentStart_ =
        GetDeviceClock() - (state == SoundState::Paused ? silentPausedAt_ - silentStart_ : TimeSpan::Zero());
    silentState_ = SoundState::Playing;
}

void SoundEffectInstance::Pause() {
    Revive();
    if (GetState() != SoundState::Playing) return;
    if (IsAudible()) alSourcePause(source_->GetName());
    silentPausedAt_ = GetDeviceClock();
    silentState_ = SoundState::Paused;
}

void SoundEffectInstance::Resume() {
    if (GetState() == SoundState::Paused) Play();
}

void SoundEffectInstance::Stop() {
    Revive();
    if (IsAudible()) alSourceStop(source_->GetName());
    silentState_ = SoundState::Stopped;
}

SoundState SoundEffectInstance::GetState() const {
    if (IsAudible()) {
        const ALint state = source_->Get(AL_SOURCE_STATE);
        if (state == AL_PLAYING) return SoundState::Playing;
        return state == AL_PAUSED ? SoundState::Paused : SoundState::Stopped;
    }
    // No source reports the end of a silent voice, so one that does not loop counts as stopped
    // once its duration has passed.
    const bool ended =
        silentState_ == SoundState::Playing && !looped_ && GetDeviceClock() - silentStart_ >= duration_;
    return ended ? SoundState::Stopped : silentState_;
}

void SoundEffectInstance::SetLooped(bool looped) {
    Revive();
    silentState_ = GetState();  // a sound that has ended stays ended
    looped_ = looped;
    source_->Set(AL_LOOPING, ALint{looped});
}

void SoundEffectInstance::SetVolume(float volume) {
    Revive();
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    source_->Set(AL_GAIN, volume_);
}

void SoundEffectInstance::SetPitch(float octaves) {
    Revive();
    if (std::isnan(octaves)) return;
    pitch_ = std::clamp(octaves, -1.0f, 1.0f);
    // An octave doubles the rate: 1 gives 2.0, 0 gives 1.0 and -1 gives 0.5.
    source_->Set(AL_PITCH, std::exp2(pitch_));
}

}  // namespace framework
