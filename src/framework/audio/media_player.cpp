#include "framework/audio/media_player.hpp"

#include <array>
#include <cstddef>

#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_objects.hpp"
#include "framework/audio/song.hpp"
#include "framework/audio/sound_file.hpp"

namespace framework {
namespace {

// Small pieces keep the decoding in any one frame short; together they bridge a stall of about two seconds.
constexpr std::int64_t kFramesPerBuffer = 4096;
constexpr std::size_t kBufferCount = 24;
/// The queue fills over several updates, so that starting a song costs no frame.
constexpr int kMaxFillsPerUpdate = 4;

}  // namespace

/// A song on its way from its file through a ring of buffers.
class MediaPlayer::Stream {
public:
    explicit Stream(const Song& song) : file_(song.GetFile()), voice_(std::make_unique<Voice>()) {}

    /// False when the output is there but has no voice left for the song.
    bool HasVoice() const { return voice_->source.IsValid() || !AudioDevice::Instance->IsAvailable(); }

    void Pause() {
        if (voice_->source.IsValid()) alSourcePause(voice_->source.GetName());
    }

    /// Tops the queue up and (re)starts the source. False once the last sample has been played. While the
    /// output is away the song holds where it is; on the next output it goes on from there, less what was
    /// queued.
    bool Feed() {
        if (!voice_->source.IsValid()) {
            if (!AudioDevice::Instance->IsAvailable()) return true;
            voice_ = std::make_unique<Voice>();
            if (!voice_->source.IsValid()) return true;
        }
        AudioSource& source = voice_->source;
        // Asked first: a source that stops later than this still has buffers queued and is caught next time.
        const bool sounding = source.Get(AL_SOURCE_STATE) == AL_PLAYING;
        for (ALint played = source.Get(AL_BUFFERS_PROCESSED); played > 0; --played, --voice_->queued) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source.GetName(), 1, &name);
        }
        for (int fills = 0; fills < kMaxFillsPerUpdate && voice_->queued < kBufferCount; ++fills) {
            if (!QueueNext()) break;
        }
        if (!sounding && voice_->queued > 0) alSourcePlay(source.GetName());
        return voice_->queued > 0;
    }

private:
    /// What the song needs of one output.
    struct Voice {
        std::array<SampleBuffer, kBufferCount> buffers;
        AudioSource source;  // after the buffers, which cannot be deleted while it holds them
        std::size_t next = 0;
        std::size_t queued = 0;
    };

    bool QueueNext() {
        SampleBuffer& buffer = voice_->buffers[voice_->next];
        if (!buffer.Fill(file_, kFramesPerBuffer)) return false;
        const ALuint name = buffer.GetName();
        alSourceQueueBuffers(voice_->source.GetName(), 1, &name);
        voice_->next = (voice_->next + 1) % kBufferCount;
        ++voice_->queued;
        return true;
    }

    SoundFile file_;
    std::unique_ptr<Voice> voice_;
};

MediaPlayer::MediaPlayer() {
    // Music halts when the output goes away, as it does for a call; whoever wants it back resumes it.
    if (AudioDevice::Instance) lifetime_ += AudioDevice::Instance->Lost.Subscribe([this] { Pause(); });
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Play(const Song& song) {
    const AudioDevice* device = AudioDevice::Instance;
    const bool audible = device && (device->IsAvailable() || device->IsLost());
    stream_ = audible ? std::make_unique<Stream>(song) : nullptr;
    if (stream_ && !stream_->HasVoice()) stream_.reset();
    if (stream_) stream_->Feed();
    SetState(MediaState::Playing);
}

void MediaPlayer::Pause() {
    if (state_ != MediaState::Playing) return;
    if (stream_) stream_->Pause();
    SetState(MediaState::Paused);
}

void MediaPlayer::Resume() {
    if (state_ != MediaState::Paused) return;
    if (stream_) stream_->Feed();
    SetState(MediaState::Playing);
}

void MediaPlayer::Stop() {
    stream_.reset();
    SetState(MediaState::Stopped);
}

void MediaPlayer::Update() {
    if (state_ == MediaState::Playing && stream_ && !stream_->Feed()) Stop();
}

void MediaPlayer::SetState(MediaState state) {
    if (state == state_) return;
    state_ = state;
    StateChanged.Raise();
}

}  // namespace framework
