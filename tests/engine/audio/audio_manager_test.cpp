/*
 * Exercises AudioManager through short generated tones, first with the ordinary engine fixture and
 * then on a sound device that can be taken away. Requests to play or stop are carried out at once
 * in the foreground, wait in order while the game is in the background, and are dropped while
 * sound is off. Suspending the output is a separate matter: a sound can count as playing while the
 * device is silent. Stepping the game is what moves playback on and what notices the device
 * leaving or returning.
 */
#include "engine/audio/audio_manager.hpp"

#include "framework/audio/audio_device.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

constexpr TimeSpan kToneLength = TimeSpan::FromMilliseconds(200);

class Audio : public support::EngineTest {
protected:
    Audio() {
        bundle.WriteTone("content/sounds/horn.wav", kToneLength);
        bundle.WriteTone("content/sounds/motor.wav", kToneLength);
    }

    bool IsPlaying(const char* name) const { return audio.GetState(name) == SoundState::Playing; }

    AudioManager& audio = *AudioManager::Instance;
};

TEST_F(Audio, ASoundKeepsItsFirstLoopFlagAndItsTuningUntilStopped) {
    EXPECT_EQ(audio.GetDuration("horn"), TimeSpan::Zero());
    audio.Play("horn", false);
    audio.SetVolume("horn", 0.25f);
    // The horn is already playing, so the new loop flag is ignored, and two tone lengths later it
    // has ended.
    audio.Play("horn", true);
    EXPECT_EQ(audio.GetVolume("horn"), 0.25f);
    EXPECT_EQ(audio.GetDuration("horn"), kToneLength);
    game.StepFor(kToneLength * 2);
    EXPECT_FALSE(IsPlaying("horn"));

    audio.Stop("horn");
    // Stopping forgets the sound along with its volume, which is why the next Play can make it
    // loop.
    EXPECT_EQ(audio.GetVolume("horn"), 0);
    audio.Play("horn", true);
    game.StepFor(kToneLength * 2);
    EXPECT_TRUE(IsPlaying("horn"));

    EXPECT_THROW(audio.Play("absent"), ContentLoadError);
}

TEST_F(Audio, ResumingAllDoesNotReplayFinishedSounds) {
    audio.Play("horn");
    audio.Play("motor", true);
    // Long enough for the horn to finish by itself while the looping motor carries on.
    game.StepFor(kToneLength * 2);
    audio.PauseAll();
    EXPECT_FALSE(IsPlaying("motor"));
    audio.ResumeAll();
    EXPECT_TRUE(IsPlaying("motor"));
    EXPECT_FALSE(IsPlaying("horn"));
}

TEST_F(Audio, WithSoundOffEveryRequestIsDropped) {
    audio.Play("motor", true);
    audio.SetSoundEnabled(false);
    // Dropped like the other requests, so the motor is still playing at the end.
    audio.StopAll();
    game.SetActive(false);
    // Requested both in the background and with sound off; it must not be queued, or it would
    // start once both are back.
    audio.Play("horn");
    audio.SetSoundEnabled(true);
    game.SetActive(true);
    EXPECT_TRUE(IsPlaying("motor"));
    EXPECT_FALSE(IsPlaying("horn"));
}

TEST_F(Audio, RequestsInTheBackgroundRunInOrderOnReturn) {
    game.SetActive(false);
    audio.Play("motor");
    audio.StopAll();
    // The name is a temporary that is gone before the request runs, so the queue has to keep its
    // own copy.
    audio.Play(std::string("horn"));
    audio.OnInterruptionBegan();
    EXPECT_TRUE(AudioDevice::Instance->IsSuspended());
    EXPECT_FALSE(IsPlaying("horn"));

    // Coming to the foreground ends the interruption too, without a call to OnInterruptionEnded.
    game.SetActive(true);
    EXPECT_FALSE(AudioDevice::Instance->IsSuspended());
    EXPECT_FALSE(IsPlaying("motor"));
    EXPECT_TRUE(IsPlaying("horn"));
}

TEST_F(Audio, AnInterruptionHaltsTheOutputButNotTheRequests) {
    bool resumedWhenTold = false;
    const Subscription told =
        audio.InterruptionEnded.Subscribe([&] { resumedWhenTold = !AudioDevice::Instance->IsSuspended(); });
    audio.OnInterruptionBegan();
    audio.Play("horn");
    EXPECT_TRUE(AudioDevice::Instance->IsSuspended());
    EXPECT_TRUE(IsPlaying("horn"));
    audio.OnInterruptionEnded();
    EXPECT_TRUE(resumedWhenTold);
}

/// Sound on OpenAL's silent driver, whose device the test takes away and gives back.
struct SoundDevice : testing::Test {
    SoundDevice() { bundle.WriteTone("content/sounds/motor.wav", kToneLength); }

    support::TemporaryBundle bundle;
    support::HeadlessPlatform platform{{320, 180}, true};
    support::EngineGame game;
    // Members are built in the order they are declared, so Instance is read only once the game
    // above exists.
    AudioManager& audio = *AudioManager::Instance;
};

TEST_F(SoundDevice, GoingAwayInterruptsTheSoundAndComingBackEndsTheInterruption) {
    int ended = 0;
    const Subscription told = audio.InterruptionEnded.Subscribe([&] { ++ended; });
    audio.Play("motor", true);
    ASSERT_TRUE(AudioDevice::Instance->IsAvailable());

    platform.SetSoundDeviceConnected(false);
    game.Step();
    EXPECT_TRUE(AudioDevice::Instance->IsLost());
    EXPECT_TRUE(AudioDevice::Instance->IsSuspended());
    // The game stays in the foreground, so requests are carried out at once.
    audio.Stop("motor");
    audio.Play("motor", true);
    EXPECT_EQ(audio.GetState("motor"), SoundState::Playing);
    // Further frames without a device must not announce an end.
    game.Step(3);
    EXPECT_EQ(ended, 0);

    platform.SetSoundDeviceConnected(true);
    game.Step();
    EXPECT_TRUE(AudioDevice::Instance->IsAvailable());
    EXPECT_FALSE(AudioDevice::Instance->IsSuspended());
    EXPECT_EQ(ended, 1);
    // This sound was started while the device was away, and must still respond now that it is
    // back.
    audio.SetVolume("motor", 0.5f);
    EXPECT_EQ(audio.GetState("motor"), SoundState::Playing);
}

TEST_F(SoundDevice, ComingToTheForegroundWhileTheDeviceIsAwayResumesTheOutput) {
    platform.SetSoundDeviceConnected(false);
    game.Step();
    game.SetActive(false);
    audio.Play("motor", true);
    // The request waits for the foreground, and the next activation runs it although the device is
    // still missing.
    EXPECT_EQ(audio.GetState("motor"), SoundState::Stopped);
    game.SetActive(true);
    EXPECT_FALSE(AudioDevice::Instance->IsSuspended());
    EXPECT_EQ(audio.GetState("motor"), SoundState::Playing);

    platform.SetSoundDeviceConnected(true);
    game.Step();
    EXPECT_FALSE(AudioDevice::Instance->IsSuspended());
    EXPECT_TRUE(AudioDevice::Instance->IsAvailable());
}

}  // namespace
}  // namespace engine
