#include "framework/audio/sound_effect.hpp"

#include <utility>

#include "framework/audio/audio_objects.hpp"
#include "framework/audio/sound_file.hpp"

namespace framework {

SoundEffect::SoundEffect(const std::filesystem::path& file) {
    SoundFile sound(file);
    duration_ = sound.GetDuration();
    auto samples = std::make_shared<SampleBuffer>();
    if (samples->IsValid() && samples->Fill(sound, sound.GetFrameCount())) samples_ = std::move(samples);
}

std::shared_ptr<SoundEffect> SoundEffect::FromFile(const std::filesystem::path& file) {
    return std::make_shared<SoundEffect>(file);
}

std::unique_ptr<SoundEffectInstance> SoundEffect::CreateInstance() const {
    return std::make_unique<SoundEffectInstance>(samples_, duration_);
}

}  // namespace framework
