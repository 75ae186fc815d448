#pragma once

#include <AL/al.h>

#include <cstdint>
#include <memory>

namespace framework {

class SoundFile;

/// An OpenAL buffer. Like a source, it may outlive the device, and is then no longer valid.
class SampleBuffer {
public:
    SampleBuffer();
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;
    ~SampleBuffer();

    bool IsValid() const { return name_ != 0 && !output_.expired(); }
    ALuint GetName() const { return name_; }

    /// Takes the file's next frames; false when there are none left.
    bool Fill(SoundFile& file, std::int64_t frameCount);

private:
    std::weak_ptr<const void> output_;
    ALuint name_ = 0;
};

/// An OpenAL source. It is not valid without a device, nor when all the device's voices are taken.
class AudioSource {
public:
    AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    bool IsValid() const { return name_ != 0 && !output_.expired(); }
    ALuint GetName() const { return name_; }

    ALint Get(ALenum property) const;
    /// These do nothing when the source is not valid.
    void Set(ALenum property, ALint value);
    void Set(ALenum property, ALfloat value);

private:
    std::weak_ptr<const void> output_;
    ALuint name_ = 0;
};

}  // namespace framework
