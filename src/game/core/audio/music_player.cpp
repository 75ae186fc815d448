/*
 * Keeps music going by reacting to the media player: when a track stops without the game asking
 * for it, the state change leads to PlayNext, which moves through the shuffled playlist. Stop
 * marks its own stops in stoppedByGame_ so that they do not start another track. Pauses come from
 * lost focus, breaks or other audio, and all the ways back go through TryResume. Initialize has to
 * fill the playlist before anything is played.
 */
#include "game/core/audio/music_player.hpp"

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/log.hpp"
#include "base/name_family.hpp"
#include "base/random_source.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/timing/scheduler.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/media_player.hpp"
#include "framework/audio/song.hpp"
#include "framework/game/game.hpp"
#include "game/core/game_manager.hpp"

namespace game {
namespace {

constexpr NameFamily kTracks{"music/music_{0}"_sound, 1, 7};
constexpr TimeSpan kResumeRetryInterval = TimeSpan::FromSeconds(1);
constexpr int kResumeRetries = 3;

bool IsMusicOn() {
    return GameManager::Instance->GetSettings().musicOn;
}

bool MediaIs(MediaState state) {
    return MediaPlayer::Instance->GetState() == state;
}

}  // namespace

MusicPlayer::MusicPlayer(Game& game) : PassiveComponent(game) {}

void MusicPlayer::Initialize() {
    lifetime_ += GetGame().Activated.Subscribe([this] { OnActivated(); });
    lifetime_ += GetGame().Deactivated.Subscribe([this] { OnDeactivated(); });
    lifetime_ += AudioManager::Instance->InterruptionEnded.Subscribe([this] { OnAudioNotified(); });
    lifetime_ += MediaPlayer::Instance->StateChanged.Subscribe([this] { OnMediaStateChanged(); });

    for (int track = kTracks.first; track <= kTracks.last; ++track)
        playlist_.push_back(FormatText(kTracks.format, track));
    Shuffle();
}

void MusicPlayer::Dispose() {
    // Subscriptions go first, so the stop below cannot reach OnMediaStateChanged and start a
    // track.
    lifetime_.Clear();
    Stop();
}

void MusicPlayer::PlayNext() {
    // With seven tracks, index 6 becomes 7, which equals the size, so the list is shuffled again
    // and play goes on from 0.
    if (++index_ >= playlist_.size()) {
        Shuffle();
        index_ = 0;
    }
    Play(playlist_.at(index_));
}

void MusicPlayer::Play(std::string track) {
    Stop();
    // Stop leaves the media player alone while song_ is null, so it can still be playing here;
    // that playback is not replaced.
    if (!IsMusicOn() || MediaIs(MediaState::Playing)) return;

    currentTrack_ = std::move(track);
    song_ = GetGame().GetContent().Load<Song>(currentTrack_);
    MediaPlayer::Instance->Play(*song_);
    // Must follow Play: PausePlayback acts only on a playing song. The track then waits, paused,
    // for TryResume.
    if (!NoOtherAudio()) PausePlayback();
    pausedForBreak_ = false;
}

void MusicPlayer::Stop() {
    // Set before the media player is told to stop, so a state change raised during that call
    // already finds the mark.
    stoppedByGame_ = true;
    if (song_) MediaPlayer::Instance->Stop();
    retryTimer_.Reset();
}

bool MusicPlayer::IsPlaying() const {
    return song_ && MediaIs(MediaState::Playing);
}

std::string MusicPlayer::GetCurrentTrack() const {
    return IsPlaying() ? currentTrack_ : std::string();
}

void MusicPlayer::PauseForBreak() {
    // The flag makes TryResume refuse, so regaining the focus during a break does not bring the
    // music back.
    pausedForBreak_ = true;
    PausePlayback();
}

void MusicPlayer::ResumeAfterBreak() {
    pausedForBreak_ = false;
    TryResume();
}

void MusicPlayer::PausePlayback() {
    if (IsPlaying() && IsMusicOn()) MediaPlayer::Instance->Pause();
    // Ends the retries even when nothing was playing, or a pending one could undo the pause.
    retryTimer_.Reset();
}

bool MusicPlayer::TryResume() {
    if (pausedForBreak_) return false;
    // True here means that there is nothing left to wait for, not that music plays; RetryResume
    // ends its timer on it.
    if (!song_ || !IsMusicOn() || !MediaIs(MediaState::Paused)) return true;
    if (!NoOtherAudio()) return false;
    MediaPlayer::Instance->Resume();
    return true;
}

void MusicPlayer::OnActivated() {
    // Retries, because other audio may still be playing when the focus returns.
    retryTimer_ =
        EngineServices::Scheduler->Every(kResumeRetryInterval, kResumeRetries, [this] { RetryResume(); });
}

void MusicPlayer::OnDeactivated() {
    PausePlayback();
}

void MusicPlayer::OnAudioNotified() {
    LogInfo("The audio interruption is over");
    lifetime_ += EngineServices::Scheduler->After(TimeSpan::Zero(), [this] { DeferredResume(); });
}

bool MusicPlayer::ActivateAudio() {
    if (AudioDevice::Instance->IsAvailable()) return true;
    LogInfo("The audio cannot be activated: there is no sound device");
    return false;
}

bool MusicPlayer::NoOtherAudio() {
    const bool otherAudio = MediaPlayer::Instance->IsOtherAudioPlaying();
    LogInfo("Other audio is playing: {}", otherAudio);
    return !otherAudio;
}

void MusicPlayer::Shuffle() {
    RandomSource::Shared().Shuffle(playlist_);
    // Keeps a track from following itself across two passes: if the last one played comes up
    // first, it trades places with the final entry. The playlist must not be empty, as front()
    // would then be undefined.
    if (playlist_.front() == currentTrack_) std::swap(playlist_.front(), playlist_.back());
}

void MusicPlayer::OnMediaStateChanged() {
    if (!stoppedByGame_ && MediaIs(MediaState::Stopped)) {
        PlayNext();
    } else {
        // The mark covers one notice only; the next unrequested stop moves on to another track.
        stoppedByGame_ = false;
    }
}

void MusicPlayer::RetryResume() {
    if (!MediaIs(MediaState::Paused)) return;
    const bool resumed = TryResume();
    LogInfo("The music {}", resumed ? "has resumed" : "cannot resume yet");
    if (resumed) retryTimer_.Reset();
}

}  // namespace game
