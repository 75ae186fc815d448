/*
 * Points the global bundle root at a temporary folder and fills that folder with files, images and
 * tones. The root found at construction is put back at the end, so nested bundles must end in
 * reverse order.
 */
#include "support/framework/temporary_bundle.hpp"

#include <cmath>
#include <sndfile.hh>
#include <stdexcept>
#include <vector>

#include "base/files.hpp"
#include "framework/files/bundle.hpp"

namespace support {

using namespace framework;

TemporaryBundle::TemporaryBundle() : previousRoot_(Bundle::GetRoot()) {
    Bundle::SetRoot(folder_.GetPath());
}

TemporaryBundle::~TemporaryBundle() {
    Bundle::SetRoot(previousRoot_);
}

void TemporaryBundle::Write(const std::filesystem::path& path, std::string_view bytes) const {
    if (!base::WriteFileAtomically(folder_ / path, bytes))
        throw std::runtime_error("cannot write " + path.string());
}

void TemporaryBundle::WriteImage(const std::filesystem::path& path, const Image& image) const {
    SavePng(image, folder_ / path);
}

void TemporaryBundle::WriteTone(const std::filesystem::path& path, base::TimeSpan duration) const {
    constexpr int kSampleRate = 44'100;
    constexpr float kRadiansPerSample = 0.06f;
    // The count is rounded to whole samples: half a second gives 22050.
    std::vector<float> samples(std::lround(duration.GetTotalSeconds() * kSampleRate));
    // At 44100 samples a second, 0.06 radians a sample is a tone of about 421 Hz. Halving the sine
    // leaves it at half of full scale.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(i * kRadiansPerSample) / 2;

    // The sound library creates the file but not the folders above it.
    std::filesystem::create_directories((folder_ / path).parent_path());
    const int format =
        path.extension() == ".ogg" ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndfileHandle file((folder_ / path).string(), SFM_WRITE, format, 1, kSampleRate);
    if (file.write(samples.data(), std::ssize(samples)) != std::ssize(samples))
        throw std::runtime_error(file.strError());
}

}  // namespace support
