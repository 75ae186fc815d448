/*
 * Decodes a sound file through libsndfile. The constructor opens it and turns away what it does
 * not accept, and each Read goes on from the frame where the last one stopped.
 */
#include "framework/audio/sound_file.hpp"

#include <algorithm>
#include <limits>

#include "framework/content/content_load_error.hpp"
#include "framework/files/bundle.hpp"

namespace framework {

// info_ is declared before file_, so it is already zeroed when sf_open fills it in.
SoundFile::SoundFile(const std::filesystem::path& file)
    : file_(sf_open(Bundle::Resolve(file).c_str(), SFM_READ, &info_), &sf_close) {
    if (!file_) throw ContentLoadError(file, sf_strerror(nullptr));
    if (info_.channels > 2) throw ContentLoadError(file, "has more than two channels");
    if (info_.frames == SF_COUNT_MAX) throw ContentLoadError(file, "is cut short");
}

TimeSpan SoundFile::GetDuration() const {
    return TimeSpan::FromSeconds(static_cast<double>(info_.frames) / info_.samplerate);
}

std::span<const std::int16_t> SoundFile::Read(std::int64_t frameCount) {
    // Compressed music overshoots full scale, which the library's own conversion would wrap into clicks.
    decoded_.resize(frameCount * info_.channels);
    // The call returns frames, fewer than asked for near the end: 40 stereo frames out of 100
    // leave 80 samples.
    samples_.resize(sf_readf_float(file_.get(), decoded_.data(), frameCount) * info_.channels);
    std::transform(decoded_.begin(), decoded_.begin() + std::ssize(samples_), samples_.begin(),
                   [](float sample) {
                       // Both 1.0 and 1.3 become 32767, and -1.3 becomes -32767.
                       return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) *
                                                        std::numeric_limits<std::int16_t>::max());
                   });
    return samples_;
}

}  // namespace framework
