/*
 * Wraps OpenAL buffers and sources that may outlive the output they were made on. Each keeps its
 * name beside a weak pointer to that output; once the pointer expires, the name counts as invalid
 * and is not deleted. Revive generates a new name on the present output and restores what belongs
 * to it: a buffer's samples from its file, a source's properties from the remembered list. The
 * caller has to attach buffers to a revived source again.
 */
#include "framework/audio/audio_objects.hpp"

#include <algorithm>
#include <utility>

#include "base/log.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/sound_file.hpp"
#include "framework/content/content_load_error.hpp"

namespace framework {
namespace {

std::weak_ptr<const void> WatchOutput() {
    // Without a device object the empty pointer counts as expired, so callers need only one test.
    return AudioDevice::Instance ? AudioDevice::Instance->WatchOutput() : std::weak_ptr<const void>();
}

}  // namespace

SampleBuffer::SampleBuffer() {
    Generate();
}

// Only makes the buffer and notes the path; the first samples have to come from a call to Fill.
SampleBuffer::SampleBuffer(std::filesystem::path file) : file_(std::move(file)) {
    Generate();
}

SampleBuffer::~SampleBuffer() {
    if (IsValid()) alDeleteBuffers(1, &name_);
}

void SampleBuffer::Generate() {
    // The name of a buffer of a closed output means nothing to the next one, so it is never deleted.
    name_ = 0;
    output_ = WatchOutput();
    if (!output_.expired()) alGenBuffers(1, &name_);
}

// Does not check validity, so call it on a valid buffer only. At the end of the file the old
// contents stay.
bool SampleBuffer::Fill(SoundFile& file, std::int64_t frameCount) {
    const auto samples = file.Read(frameCount);
    if (samples.empty()) return false;
    // The size is in bytes: 4096 stereo frames of 16-bit samples make 16384.
    alBufferData(name_, file.IsStereo() ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), file.GetSampleRate());
    return true;
}

bool SampleBuffer::Revive() {
    if (IsValid()) return true;
    if (file_.empty() || WatchOutput().expired()) return false;
    Generate();
    try {
        SoundFile file(file_);
        if (Fill(file, file.GetFrameCount())) return true;
    } catch (const ContentLoadError& error) {
        LogWarning("A sound stays silent: {}", error.what());
    }
    // Reached when the file cannot be loaded or holds no samples. Zeroing the name keeps IsValid
    // false, so a later Revive tries again.
    alDeleteBuffers(1, &name_);
    name_ = 0;
    return false;
}

AudioSource::AudioSource() {
    Generate();
}

AudioSource::~AudioSource() {
    if (IsValid()) alDeleteSources(1, &name_);
}

void AudioSource::Generate() {
    name_ = 0;
    output_ = WatchOutput();
    // With no voice left the name stays 0, which makes the source invalid.
    if (!output_.expired()) alGenSources(1, &name_);
}

ALint AudioSource::Get(ALenum property) const {
    // An invalid source reads as 0, which means not playing and no buffers processed.
    ALint value = 0;
    if (IsValid()) alGetSourcei(name_, property, &value);
    return value;
}

void AudioSource::Remember(ALenum property, std::variant<ALint, ALfloat> value) {
    if (property == AL_BUFFER) return;
    const auto same = std::ranges::find(properties_, property, &decltype(properties_)::value_type::first);
    if (same == properties_.end()) {
        properties_.emplace_back(property, value);
    } else {
        same->second = value;
    }
}

void AudioSource::Set(ALenum property, ALint value) {
    // Remembered before the validity check, so values set during silence reach the revived source.
    Remember(property, value);
    if (IsValid()) alSourcei(name_, property, value);
}

void AudioSource::Set(ALenum property, ALfloat value) {
    Remember(property, value);
    if (IsValid()) alSourcef(name_, property, value);
}

bool AudioSource::Revive() {
    if (IsValid()) return true;
    Generate();
    if (!IsValid()) return false;
    for (const auto& [property, value] : properties_) {
        // The stored type picks the call, so a property is replayed as the integer or float it was
        // last set with.
        if (const ALint* whole = std::get_if<ALint>(&value)) {
            alSourcei(name_, property, *whole);
        } else {
            alSourcef(name_, property, std::get<ALfloat>(value));
        }
    }
    return true;
}

}  // namespace framework
