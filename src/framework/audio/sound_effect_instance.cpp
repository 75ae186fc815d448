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

SoundEffectInstance::SoundEffectInstance(std::shared_ptr<const SampleBuffer> samples, TimeSpan duration)
    : samples_(std::move(samples)), source_(std::make_unique<AudioSource>()), duration_(duration) {
    if (IsAudible()) source_->Set(AL_BUFFER, static_cast<ALint>(samples_->GetName()));
}

SoundEffectInstance::~SoundEffectInstance() = default;

bool SoundEffectInstance::IsAudible() const {
    return samples_ && samples_->IsValid() && source_->IsValid();
}

void SoundEffectInstance::Play() {
    const SoundState state = GetState();
    if (state == SoundState::Playing) return;
    if (IsAudible()) alSourcePlay(source_->GetName());
    silentStart_ =
        GetDeviceClock() - (state == SoundState::Paused ? silentPausedAt_ - silentStart_ : TimeSpan::Zero());
    silentState_ = SoundState::Playing;
}

void SoundEffectInstance::Pause() {
    if (GetState() != SoundState::Playing) return;
    if (IsAudible()) alSourcePause(source_->GetName());
    silentPausedAt_ = GetDeviceClock();
    silentState_ = SoundState::Paused;
}

void SoundEffectInstance::Resume() {
    if (GetState() == SoundState::Paused) Play();
}

void SoundEffectInstance::Stop() {
    if (IsAudible()) alSourceStop(source_->GetName());
    silentState_ = SoundState::Stopped;
}

SoundState SoundEffectInstance::GetState() const {
    if (IsAudible()) {
        const ALint state = source_->Get(AL_SOURCE_STATE);
        if (state == AL_PLAYING) return SoundState::Playing;
        return state == AL_PAUSED ? SoundState::Paused : SoundState::Stopped;
    }
    const bool ended =
        silentState_ == SoundState::Playing && !looped_ && GetDeviceClock() - silentStart_ >= duration_;
    return ended ? SoundState::Stopped : silentState_;
}

void SoundEffectInstance::SetLooped(bool looped) {
    silentState_ = GetState();  // a sound that has ended stays ended
    looped_ = looped;
    source_->Set(AL_LOOPING, ALint{looped});
}

void SoundEffectInstance::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    source_->Set(AL_GAIN, volume_);
}

void SoundEffectInstance::SetPitch(float octaves) {
    if (std::isnan(octaves)) return;
    pitch_ = std::clamp(octaves, -1.0f, 1.0f);
    source_->Set(AL_PITCH, std::exp2(pitch_));
}

}  // namespace framework
