#include "framework/audio/sound_effect.hpp"

#include <utility>

#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_objects.hpp"
#include "framework/audio/sound_file.hpp"

namespace framework {

SoundEffect::SoundEffect(const std::filesystem::path& file) {
    SoundFile sound(file);
    duration_ = sound.GetDuration();
    const AudioDevice* device = AudioDevice::Instance;
    if (!device || (!device->IsAvailable() && !device->IsLost())) return;
    // While the output is away the buffer waits for the next one, and fills itself from the file then.
    auto samples = std::make_shared<SampleBuffer>(file);
    if (!samples->IsValid() || samples->Fill(sound, sound.GetFrameCount())) samples_ = std::move(samples);
}

std::shared_ptr<SoundEffect> SoundEffect::FromFile(const std::filesystem::path& file) {
    return std::make_shared<SoundEffect>(file);
}

std::unique_ptr<SoundEffectInstance> SoundEffect::CreateInstance() const {
    return std::make_unique<SoundEffectInstance>(samples_, duration_);
}

}  // namespace framework
