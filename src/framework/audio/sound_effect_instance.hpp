#pragma once

#include <memory>

#include "base/time_span.hpp"
#include "framework/prelude.hpp"

namespace framework {

class AudioSource;
class SampleBuffer;

enum class SoundState { Playing = 0, Paused = 1, Stopped = 2 };

/// One voice of a SoundEffect. Destroying it stops the sound.
class SoundEffectInstance {
public:
    /// Null samples make a silent voice.
    SoundEffectInstance(std::shared_ptr<SampleBuffer> samples, TimeSpan duration);
    ~SoundEffectInstance();

    /// Starts a stopped sound, resumes a paused one and leaves a playing one alone.
    void Play();
    void Pause();
    /// Does nothing unless the sound is paused.
    void Resume();
    void Stop();
    SoundState GetState() const;

    void SetLooped(bool looped);
    /// 0 to 1. Clamped; NaN is ignored.
    float GetVolume() const { return volume_; }
    void SetVolume(float volume);
    /// -1 to 1 octaves. Clamped; NaN is ignored.
    float GetPitch() const { return pitch_; }
    void SetPitch(float octaves);

    /// Whether the voice is on the output now, rather than following the device's clock in silence.
    bool IsAudible() const;

private:
    /// After the output was lost and has come back, the voice takes up again where its silent clock is.
    void Revive();

    std::shared_ptr<SampleBuffer> samples_;
    std::unique_ptr<AudioSource> source_;
    TimeSpan duration_;
    bool looped_ = false;
    float volume_ = 1;
    float pitch_ = 0;
    // A silent voice follows the device's clock instead of a source.
    SoundState silentState_ = SoundState::Stopped;
    TimeSpan silentStart_;
    TimeSpan silentPausedAt_;
};

}  // namespace framework
