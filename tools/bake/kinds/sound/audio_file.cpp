/*
 * Writes and reads sound files through libsndfile and decides where a sound lies in the bundle. In
 * memory `Audio` holds one signal per channel, while the files hold interleaved samples, so
 * `Encode` and `ReadAudio` convert between the two. `WriteAudio` encodes into a draft beside the
 * target, reads its bytes back and passes them to `WriteOutput`, after evening out the serial
 * number of Vorbis streams.
 */
#include "bake/kinds/sound/audio_file.hpp"

#include <fmt/format.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <sndfile.hh>

#include "bake/core/picture.hpp"
#include "bake/core/source_files.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

constexpr double kVorbisQuality = 0.35;
/// The Vorbis encoder keeps each write on the stack.
constexpr std::size_t kFramesPerWrite = 4096;

// Needs at least one channel. The length of the first sets the number of frames, so no other
// channel may be shorter. The handle closes the file on return, which completes the draft before
// `WriteAudio` reads it.
void Encode(const Audio& audio, const std::filesystem::path& path, int format) {
    SndfileHandle file(path.c_str(), SFM_WRITE, format, static_cast<int>(audio.size()), kSampleRate);
    if (file.error()) throw SourceError({path}, file.strError());
    double quality = kVorbisQuality;
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
        // Has to come before the first write, when the encoder is set up.
        file.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }

    Signal frames;
    // 10000 frames go out as 4096, 4096 and 1808.
    for (std::size_t first = 0; first < audio[0].size(); first += kFramesPerWrite) {
        frames.clear();
        for (std::size_t i = first; i < std::min(first + kFramesPerWrite, audio[0].size()); ++i) {
            for (const Signal& channel : audio) frames.push_back(channel[i]);
        }
        // This counts samples, not frames: a full stereo block has 8192.
        if (file.write(frames.data(), std::ssize(frames)) != std::ssize(frames))
            throw SourceError({path}, file.strError());
    }
}

/// The encoder gives its stream a random serial number; this puts zero on every page instead.
std::string ClearSerialNumber(const std::string& bytes) {
    constexpr int kSerialOffset = 14;
    constexpr int kSerialSize = 4;
    ogg_sync_state reader;
    ogg_sync_init(&reader);
    std::ranges::copy(bytes, ogg_sync_buffer(&reader, std::ssize(bytes)));
    ogg_sync_wrote(&reader, std::ssize(bytes));
    std::string cleared;
    for (ogg_page page; ogg_sync_pageout(&reader, &page) == 1;) {
        std::fill_n(page.header + kSerialOffset, kSerialSize, 0);
        // The checksum covers the header, so it must be computed anew after the serial number
        // changes, or readers would reject the page.
        ogg_page_checksum_set(&page);
        cleared.append(page.header, page.header + page.header_len)
            .append(page.body, page.body + page.body_len);
    }
    ogg_sync_clear(&reader);
    return cleared;
}

}  // namespace

std::string GetBundlePath(const Recipe& recipe) {
    const bool isMusic = recipe.kind == Recipe::Kind::Music;
    const char* extension = isMusic ? "ogg" : "wav";
    // A recipe's folder matters only together with its bundle. Without a bundle the kind alone
    // picks the folder in the content root.
    if (!recipe.bundle.empty()) {
        return recipe.folder.empty()
                   ? fmt::format("{}/{}.{}", recipe.bundle, recipe.name, extension)
                   : fmt::format("{}/{}/{}.{}", recipe.bundle, recipe.folder, recipe.name, extension);
    }
    return fmt::format("{}/{}/{}.{}", kContentRoot, isMusic ? kMusicFolder : engine::format::sound::kFolder,
                       recipe.name, extension);
}

void WriteAudio(const Audio& audio, const std::filesystem::path& path) {
    // Judged by the target's name, since the draft ends in ".draft".
    const bool isVorbis = path.extension() == ".ogg";
    const std::filesystem::path draft = path.string() + ".draft";
    Encode(audio, draft, isVorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string bytes = ReadSource(draft);
    std::filesystem::remove(draft);
    WriteOutput(path, isVorbis ? ClearSerialNumber(bytes) : bytes);
}

Audio ReadAudio(const std::filesystem::path& path) {
    SndfileHandle file(path.c_str());
    if (file.error()) throw SourceError({path}, file.strError());
    Signal frames(static_cast<std::size_t>(file.frames() * file.channels()));
    // Keeps only what was really read, in case the file holds less than its header promises.
    frames.resize(static_cast<std::size_t>(file.read(frames.data(), std::ssize(frames))));
    Audio audio(static_cast<std::size_t>(file.channels()));
    // Deals the samples out in turn: in stereo, sample 5 goes to channel 1.
    for (std::size_t i = 0; i < frames.size(); ++i) audio[i % audio.size()].push_back(frames[i]);
    return audio;
}

}  // namespace bake
