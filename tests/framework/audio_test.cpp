/*
 * Checks sound effects, songs and the audio session against a device that is either present or
 * absent, as the test parameter says. Time moves only inside Within, which advances the device and
 * updates the media player step by step, so a voice or song can end only while a test waits there.
 * Many expectations are written in terms of the parameter, because voices run to their end without
 * a device while songs do not.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "base/calendar.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/audio/audio_session.hpp"
#include "framework/audio/media_player.hpp"
#include "framework/audio/song.hpp"
#include "framework/audio/sound_effect.hpp"
#include "support/framework/temporary_bundle.hpp"

namespace framework {
namespace {

constexpr TimeSpan kShort = TimeSpan::FromMilliseconds(60);
constexpr TimeSpan kSongLength = TimeSpan::FromMilliseconds(500);

/// Runs once on OpenAL's silent driver and once with no device at all.
class Audio : public testing::TestWithParam<bool> {
protected:
    // The device member already exists when these files are written, so they have to be there only
    // by the time a test loads them.
    Audio() {
        bundle.WriteTone("short.wav", kShort);
        bundle.WriteTone("song.ogg", kSongLength);
        EXPECT_EQ(device.IsAvailable(), GetParam());
    }

    /// Lets time pass until the condition holds; false if it does not within the limit.
    template <typename Condition>
    bool Within(TimeSpan limit, Condition condition) {
        // The limit is counted in fixed steps, not by the clock. With a device each step also
        // sleeps, since the driver plays in real time; without one the loop runs through at once.
        // The condition is tested before each step and once more at the end.
        for (TimeSpan waited; waited < limit && !condition(); waited += kFixedStep) {
            if (device.IsAvailable()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            device.Advance(kFixedStep);
            player.Update();
        }
        return condition();
    }

    bool Ends(const SoundEffectInstance& voice, TimeSpan limit) {
        return Within(limit, [&] { return voice.GetState() == SoundState::Stopped; });
    }

    support::TemporaryBundle bundle;
    AudioDevice device{GetParam()};
    MediaPlayer player;
};

TEST_P(Audio, AnEffectPlaysToItsEndAndOnlyAPausedOneResumes) {
    SoundEffect effect("short.wav");
    EXPECT_EQ(effect.GetDuration(), kShort);
    const auto voice = effect.CreateInstance();
    // The voice has to go on working after the effect it came from is disposed.
    effect.Dispose();

    device.Suspend();
    voice->Play();
    // 180 ms would be enough for three full plays of the 60 ms tone, so a voice that has not
    // stopped by then is really held.
    EXPECT_FALSE(Ends(*voice, kShort * 3));
    voice->Pause();
    device.Resume();
    // Resuming the device does not wake a voice that was paused on its own.
    EXPECT_FALSE(Ends(*voice, kShort * 3));
    voice->Resume();
    EXPECT_TRUE(Ends(*voice, kShort * 100));
    // Resume acts on a paused voice only; one that has run out stays stopped.
    voice->Resume();
    EXPECT_EQ(voice->GetState(), SoundState::Stopped);

    voice->SetLooped(true);
    voice->Play();
    EXPECT_FALSE(Ends(*voice, kShort * 3));
    voice->Stop();
    EXPECT_EQ(voice->GetState(), SoundState::Stopped);
}

TEST_P(Audio, VolumeAndPitchAreClampedAndIgnoreNaN) {
    const auto voice = SoundEffect("short.wav").CreateInstance();
    voice->SetPitch(0.3f);
    // NaN leaves the value set before it: 0.3 for the pitch, and 0 for the volume, to which -2 was
    // clamped.
    voice->SetPitch(NAN);
    voice->SetVolume(-2);
    voice->SetVolume(NAN);
    EXPECT_EQ(voice->GetPitch(), 0.3f);
    EXPECT_EQ(voice->GetVolume(), 0);
    voice->SetPitch(5);
    EXPECT_EQ(voice->GetPitch(), 1);
}

TEST_P(Audio, TheMediaPlayerAnnouncesRealChangesOnly) {
    std::string states;
    const auto changed =
        player.StateChanged.Subscribe([&] { states += std::to_string(static_cast<int>(player.GetState())); });
    const Song song("song.ogg");
    EXPECT_EQ(song.GetDuration(), kSongLength);

    player.Stop();
    player.Pause();
    player.Resume();
    player.Play(song);
    player.Resume();
    player.Pause();
    player.Pause();
    player.Resume();
    player.Stop();
    // The digits are the states after Play (1), Pause (2), Resume (1) and Stop (0). The three
    // calls before Play, the Resume while playing and the second Pause change nothing and add no
    // digit.
    EXPECT_EQ(states, "1210");
}

TEST_P(Audio, ASongEndsOnlyOnADeviceAndItsHandlerMayStartTheNext) {
    const Song song("song.ogg");
    int ends = 0;
    const auto changed = player.StateChanged.Subscribe([&] {
        if (player.GetState() != MediaState::Stopped) return;
        ++ends;
        // Already stopped, so this must not raise StateChanged again; if it did, ends would go
        // past 1 and the handler would call itself.
        player.Stop();
        player.Play(song);
    });
    const Stopwatch watch;
    player.Play(song);
    // Up to 10 s of steps for a song of half a second. Without a device the song never ends, so
    // the wait has to run out.
    EXPECT_EQ(Within(kSongLength * 20, [&] { return ends > 0; }), device.IsAvailable());
    EXPECT_EQ(ends, device.IsAvailable() ? 1 : 0);
    EXPECT_EQ(player.GetState(), MediaState::Playing);
    if (device.IsAvailable()) {
        EXPECT_GT(watch.GetElapsed(), kSongLength - kShort) << "the song was cut short";
    }
}

TEST_P(Audio, ALostDeviceInterruptsTheSessionAndSoundsGoOnWhenItIsBack) {
    AudioSession session(device);
    int began = 0;
    int ended = 0;
    const auto beginning = session.InterruptionBegan.Subscribe([&] { ++began; });
    const auto ending = session.InterruptionEnded.Subscribe([&] { ++ended; });
    const Song song("song.ogg");
    const SoundEffect effect("short.wav");
    const auto loop = effect.CreateInstance();
    loop->SetLooped(true);
    loop->SetVolume(0.5f);
    loop->Play();
    player.Play(song);
    device.CheckConnection();  // the real device answers that it is there
    EXPECT_EQ(device.IsAvailable(), GetParam());
    EXPECT_EQ(loop->IsAudible(), GetParam());

    device.SimulateConnection(false);
    // The loss takes effect at this call. With a device the song is paused and the session
    // interrupted, while the looping voice keeps its Playing state and is merely inaudible.
    device.CheckConnection();
    const bool hadDevice = GetParam();
    EXPECT_EQ(device.IsLost(), hadDevice);
    EXPECT_FALSE(device.IsAvailable());
    EXPECT_EQ(began, hadDevice ? 1 : 0);
    EXPECT_EQ(player.GetState(), hadDevice ? MediaState::Paused : MediaState::Playing);
    EXPECT_EQ(session.SetActive(true).has_value(), hadDevice);
    EXPECT_FALSE(loop->IsAudible());
    EXPECT_EQ(loop->GetState(), SoundState::Playing);
    // Loaded and played while the device is away, it is silent until then.
    const SoundEffect lateEffect("short.wav");
    const auto late = lateEffect.CreateInstance();
    late->SetLooped(true);
    late->Play();
    EXPECT_FALSE(late->IsAudible());
    // Checking again while the device is still away must not end the interruption.
    device.CheckConnection();
    EXPECT_EQ(ended, 0);

    device.SimulateConnection(true);
    device.CheckConnection();
    EXPECT_EQ(ended, hadDevice ? 1 : 0);
    // In the run without a device a returning connection brings nothing back, as there was nothing
    // to lose.
    EXPECT_EQ(device.IsAvailable(), hadDevice);
    EXPECT_FALSE(device.IsLost());
    EXPECT_FALSE(session.SetActive(true).has_value());

    // Each voice finds the new output at its next call, in the state that it had.
    loop->SetPitch(0.5f);
    late->SetPitch(0.5f);
    EXPECT_EQ(loop->IsAudible(), hadDevice);
    EXPECT_EQ(late->IsAudible(), hadDevice);
    EXPECT_EQ(loop->GetState(), SoundState::Playing);
    EXPECT_EQ(late->GetState(), SoundState::Playing);
    EXPECT_EQ(loop->GetVolume(), 0.5f);

    // The song, paused by the loss, plays to its end on the new output.
    player.Resume();
    EXPECT_EQ(Within(kSongLength * 20, [&] { return player.GetState() == MediaState::Stopped; }), hadDevice);
}

// Bool() yields false and true, so each test above runs in both settings.
INSTANTIATE_TEST_SUITE_P(Device, Audio, testing::Bool());

}  // namespace
}  // namespace framework
