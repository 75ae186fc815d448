#include "framework/audio/audio_objects.hpp"

#include "framework/audio/audio_device.hpp"
#include "framework/audio/sound_file.hpp"

namespace framework {
namespace {

std::weak_ptr<const void> WatchOutput() {
    return AudioDevice::Instance ? AudioDevice::Instance->WatchOutput() : std::weak_ptr<const void>();
}

}  // namespace

SampleBuffer::SampleBuffer() : output_(WatchOutput()) {
    if (!output_.expired()) alGenBuffers(1, &name_);
}

SampleBuffer::~SampleBuffer() {
    if (IsValid()) alDeleteBuffers(1, &name_);
}

bool SampleBuffer::Fill(SoundFile& file, std::int64_t frameCount) {
    const auto samples = file.Read(frameCount);
    if (samples.empty()) return false;
    alBufferData(name_, file.IsStereo() ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), file.GetSampleRate());
    return true;
}

AudioSource::AudioSource() : output_(WatchOutput()) {
    if (!output_.expired()) alGenSources(1, &name_);
}

AudioSource::~AudioSource() {
    if (IsValid()) alDeleteSources(1, &name_);
}

ALint AudioSource::Get(ALenum property) const {
    ALint value = 0;
    if (IsValid()) alGetSourcei(name_, property, &value);
    return value;
}

void AudioSource::Set(ALenum property, ALint value) {
    if (IsValid()) alSourcei(name_, property, value);
}

void AudioSource::Set(ALenum property, ALfloat value) {
    if (IsValid()) alSourcef(name_, property, value);
}

}  // namespace framework
