#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/prelude.hpp"

namespace framework {
class Song;
}

namespace game {

/// Plays the seven music tracks one after another, shuffled anew for each pass.
class MusicPlayer final : public PassiveComponent<MusicPlayer> {
public:
    explicit MusicPlayer(Game& game);

    void Initialize() override;
    void Dispose() override;

    /// With the music switched off these only stop.
    void PlayNext();
    void Play(std::string track);
    void Stop();

    bool IsPlaying() const;
    /// Empty unless a track is playing.
    std::string GetCurrentTrack() const;

    void PauseForBreak();
    void ResumeAfterBreak();
    void PausePlayback();
    /// False when the music has to stay paused for now.
    bool TryResume();

    void OnActivated();
    void OnDeactivated();
    /// Resumes on the next update, not inside the audio's own notice.
    void OnAudioNotified();

    /// Whether the game's audio can be heard; logs when it cannot.
    static bool ActivateAudio();
    static bool NoOtherAudio();

private:
    void Shuffle();
    void OnMediaStateChanged();
    void RetryResume();
    void DeferredResume() { TryResume(); }

    std::shared_ptr<Song> song_;
    std::string currentTrack_;
    std::vector<std::string> playlist_;
    std::size_t index_ = 0;
    bool stoppedByGame_ = false;
    bool pausedForBreak_ = false;
    Subscription retryTimer_;
    Lifetime lifetime_;
};

}  // namespace game
