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
    explicit Stream(const Song& song) : file_(song.GetFile()) {}

    AudioSource& GetSource() { return source_; }

    /// Tops the queue up and (re)starts the source. False once the last sample has been played.
    bool Feed() {
        // Asked first: a source that stops later than this still has buffers queued and is caught next time.
        const bool sounding = source_.Get(AL_SOURCE_STATE) == AL_PLAYING;
        for (ALint played = source_.Get(AL_BUFFERS_PROCESSED); played > 0; --played, --queued_) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source_.GetName(), 1, &name);
        }
        for (int fills = 0; fills < kMaxFillsPerUpdate && queued_ < kBufferCount; ++fills) {
            if (!QueueNext()) break;
        }
        if (!sounding && queued_ > 0) alSourcePlay(source_.GetName());
        return queued_ > 0;
    }

private:
    bool QueueNext() {
        SampleBuffer& buffer = buffers_[next_];
        if (!buffer.Fill(file_, kFramesPerBuffer)) return false;
        const ALuint name = buffer.GetName();
        alSourceQueueBuffers(source_.GetName(), 1, &name);
        next_ = (next_ + 1) % kBufferCount;
        ++queued_;
        return true;
    }

    SoundFile file_;
    std::array<SampleBuffer, kBufferCount> buffers_;
    AudioSource source_;  // after the buffers, which cannot be deleted while it holds them
    std::size_t next_ = 0;
    std::size_t queued_ = 0;
};

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Play(const Song& song) {
    const bool audible = AudioDevice::Instance && AudioDevice::Instance->IsAvailable();
    stream_ = audible ? std::make_unique<Stream>(song) : nullptr;
    if (stream_ && !stream_->GetSource().IsValid()) stream_.reset();
    if (stream_) stream_->Feed();
    SetState(MediaState::Playing);
}

void MediaPlayer::Pause() {
    if (state_ != MediaState::Playing) return;
    if (stream_) alSourcePause(stream_->GetSource().GetName());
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
