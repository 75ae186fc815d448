#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "base/time_span.hpp"
#include "framework/prelude.hpp"

namespace framework {

/// A mono or stereo sound file being decoded to 16-bit samples.
class SoundFile {
public:
    /// Throws ContentLoadError.
    explicit SoundFile(const std::filesystem::path& file);

    TimeSpan GetDuration() const;
    std::int64_t GetFrameCount() const { return info_.frames; }
    int GetSampleRate() const { return info_.samplerate; }
    bool IsStereo() const { return info_.channels == 2; }

    /// The next frames, valid until the next call; empty at the end.
    std::span<const std::int16_t> Read(std::int64_t frameCount);

private:
    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_;
    std::vector<float> decoded_;
    std::vector<std::int16_t> samples_;
};

}  // namespace framework
