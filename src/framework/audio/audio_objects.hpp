#pragma once

#include <AL/al.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace framework {

class SoundFile;

/// An OpenAL buffer. Like a source, it may outlive the device, and is then no longer valid.
class SampleBuffer {
public:
    SampleBuffer();
    /// A buffer for the whole of `file`, which it fills again on the output that follows a lost one.
    explicit SampleBuffer(std::filesystem::path file);
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;
    ~SampleBuffer();

    bool IsValid() const { return name_ != 0 && !output_.expired(); }
    ALuint GetName() const { return name_; }

    /// Takes the file's next frames; false when there are none left.
    bool Fill(SoundFile& file, std::int64_t frameCount);

    /// Makes the buffer valid again on a new output, from its file. False when there is no output, the
    /// buffer has no file or the file cannot be read.
    bool Revive();

private:
    void Generate();

    std::weak_ptr<const void> output_;
    ALuint name_ = 0;
    std::filesystem::path file_;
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
    /// These do nothing when the source is not valid, but are remembered for a revived source. The buffer
    /// (AL_BUFFER) is not: it has a new name on a new output.
    void Set(ALenum property, ALint value);
    void Set(ALenum property, ALfloat value);

    /// Makes a new source on a new output, with the properties set so far. False when there is no output or
    /// no voice left.
    bool Revive();

private:
    void Generate();
    void Remember(ALenum property, std::variant<ALint, ALfloat> value);

    std::weak_ptr<const void> output_;
    ALuint name_ = 0;
    std::vector<std::pair<ALenum, std::variant<ALint, ALfloat>>> properties_;
};

}  // namespace framework
