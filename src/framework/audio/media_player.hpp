#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/singleton.hpp"
#include "framework/prelude.hpp"

namespace framework {

class Song;

enum class MediaState { Stopped = 0, Playing = 1, Paused = 2 };

/// Streams one song at a time. Without a sound device a song never ends. When the device goes away a
/// playing song is paused.
class MediaPlayer : public Singleton<MediaPlayer> {
public:
    MediaPlayer();
    ~MediaPlayer();

    /// Raised once for each real change, the song's natural end included, inside the call that made it and
    /// with the new state in place. Handlers may call Stop and Play.
    Event<> StateChanged;

    /// Starts the song from its beginning, in place of any other.
    void Play(const Song& song);
    void Pause();
    void Resume();
    void Stop();
    MediaState GetState() const { return state_; }

    /// A desktop mixes programs, so the game never has to give way to another's music.
    bool IsOtherAudioPlaying() const { return false; }

    /// Keeps the stream fed; the game loop calls it.
    void Update();

private:
    class Stream;

    void SetState(MediaState state);

    std::unique_ptr<Stream> stream_;
    MediaState state_ = MediaState::Stopped;
    Lifetime lifetime_;
};

}  // namespace framework
