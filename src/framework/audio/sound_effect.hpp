#pragma once

#include <filesystem>
#include <memory>

#include "base/time_span.hpp"
#include "framework/audio/sound_effect_instance.hpp"
#include "framework/content/asset.hpp"
#include "framework/prelude.hpp"

namespace framework {

/// A short sound held in memory.
class SoundEffect : public Asset {
public:
    static constexpr const char* kFileSuffix = ".wav";

    /// Throws ContentLoadError.
    explicit SoundEffect(const std::filesystem::path& file);
    static std::shared_ptr<SoundEffect> FromFile(const std::filesystem::path& file);

    TimeSpan GetDuration() const { return duration_; }
    /// The instance keeps the samples alive, whatever becomes of the effect.
    std::unique_ptr<SoundEffectInstance> CreateInstance() const;

    void Dispose() override { samples_.reset(); }

private:
    TimeSpan duration_;
    std::shared_ptr<SampleBuffer> samples_;
};

}  // namespace framework
