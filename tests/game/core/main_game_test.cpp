/*
 * Runs the whole game inside a test fixture and checks how it reacts to failures, time, focus and
 * sound. Most tests call Start, or Make where the components are enough, and then move the game on
 * with Step, which gives updates, posted actions and tasks their turn. Results show in the game's
 * state, the recorded alerts and the log lines. Managers are reached through static Instance
 * pointers, which are used after the game has been made. The resolution test needs no game and
 * works on static metrics alone.
 */
#include <filesystem>
#include <set>
#include <system_error>

#include "base/main_thread.hpp"
#include "base/task.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/screen_metrics.hpp"
#include "framework/audio/media_player.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/app_delegate.hpp"
#include "game/services/frame_tick_service.hpp"
#include "support/framework/temporary_bundle.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

using WholeGame = support::GameFixture;

TEST(Resolution, GivesTheViewAndTheVirtualScreen) {
    const struct {
        Point picture, view, screen;
    } cases[] = {
        {{480, 320}, {480, 320}, {960, 640}},     {{1024, 768}, {1024, 768}, {1024, 768}},
        {{2048, 1536}, {1024, 768}, {1024, 768}}, {{1334, 750}, {1024, 575}, {1280, 719}},
        {{1600, 900}, {1024, 576}, {1280, 720}},  {{1080, 1920}, {1024, 576}, {1280, 720}},
        {{1360, 901}, {1024, 678}, {1280, 847}},
    };
    // The view is at most 1024 wide and heights are cut, not rounded: 750 * 1024 / 1334 is 575.7,
    // giving 575. A portrait picture is treated as landscape. In the last row 901 * 1280 / 1360 is
    // exactly 848 but 847 is expected, so the result hangs on how the arithmetic is carried out,
    // and a rearranged formula can change it.
    for (const auto& c : cases) {
        MainGame::SetUpResolution(c.picture.x, c.picture.y);
        EXPECT_EQ((Point{DisplayMetrics::ViewWidth, DisplayMetrics::ViewHeight}), c.view) << c.picture.x;
        EXPECT_EQ((Point{ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight}), c.screen)
            << c.picture.x;
    }
}

// Waits for a frame before throwing, so the failure comes from a running task and not while the
// caller is still creating it. The coroutine holds its own copy of the parameter and throws it
// with its exact type, which the test of the exact classes relies on.
template <class Failure>
Task<> FailAsync(Failure failure) {
    co_await NextFrame();
    throw failure;
}

TEST_F(WholeGame, AFailureHaltsUpdatesAndTheAlertsButtonEndsTheGame) {
    const auto fail = [] { throw std::logic_error("boom"); };
    const std::function<Subscription()> sources[] = {
        [&] { return FrameTickService::Instance->Tick.Subscribe(fail); },
        [&] { return MainThread::Post(fail); },
        [] { return Subscription(FailAsync(std::logic_error("boom"))); },
    };
    for (const auto& source : sources) {
        Start();
        const Subscription routine = FailAsync(OperationCancelled());
        Step(3);
        EXPECT_FALSE(mainGame->IsHalted());

        const Subscription failing = source();
        Step(3);
        // The clock is sampled after the halt and must stand still through three more steps,
        // though Step itself can still be called.
        const TimeSpan haltedAt = mainGame->GetGameTime().total;
        Step(3);
        EXPECT_EQ(mainGame->GetGameTime().total, haltedAt);
        // The two calls aren't interchangeable: the first draw after the halt returns false and
        // the next one returns true.
        EXPECT_FALSE(mainGame->StepDraw());
        EXPECT_TRUE(mainGame->StepDraw());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_TRUE(alerts[0].message.ends_with("boom"));
        AnswerAlert(0);
        EXPECT_TRUE(mainGame->IsExitRequested());
    }
}

// std::filesystem::filesystem_error derives from std::system_error, and LateCancellation from
// OperationCancelled. Both halt the game although their bases don't, so a catch by base class
// alone would be too wide. The two file cases carry the same error code, which leaves the class to
// decide.
TEST_F(WholeGame, OnlyTheVeryClassesOfRoutineTaskFailuresPassInSilence) {
    struct LateCancellation : OperationCancelled {};
    const std::error_code noSpace = std::make_error_code(std::errc::no_space_on_device);
    const struct {
        const char* what;
        std::function<Subscription()> fail;
        bool halts;
    } cases[] = {
        {"cancelled", [] { return Subscription(FailAsync(OperationCancelled())); }, false},
        {"file", [&] { return Subscription(FailAsync(std::system_error(noSpace, "write"))); }, false},
        {"folder",
         [&] { return Subscription(FailAsync(std::filesystem::filesystem_error("rename", noSpace))); }, true},
        {"subclass", [] { return Subscription(FailAsync(LateCancellation())); }, true},
    };
    for (const auto& c : cases) {
        Start();
        logLines.clear();
        const Subscription failing = c.fail();
        Step(3);
        EXPECT_EQ(mainGame->IsHalted(), c.halts) << c.what;
        EXPECT_EQ(alerts.size(), c.halts ? 1u : 0u) << c.what;
        EXPECT_EQ(Logged("background task"), c.halts) << c.what;
    }
}

TEST_F(WholeGame, TheGameTimeIsTheLatestUpdatesUnlessSetSince) {
    Start();
    Step(2);
    const TimeSpan stepped = mainGame->GetGameTime().total;
    EXPECT_GT(stepped, TimeSpan());
    mainGame->SetGameTime({TimeSpan::FromSeconds(100), TimeSpan::FromSeconds(1)});
    EXPECT_EQ(mainGame->GetGameTime().total, TimeSpan::FromSeconds(100));
    EXPECT_EQ(mainGame->GetGameTime().elapsed, TimeSpan::FromSeconds(1));
    Step();
    // The next update goes on from the game's own clock and not from the time that was set: the
    // total is above the earlier one yet below 100 seconds.
    EXPECT_GT(mainGame->GetGameTime().total, stepped);
    EXPECT_LT(mainGame->GetGameTime().total, TimeSpan::FromSeconds(100));
}

TEST_F(WholeGame, EachSceneHasItsGetter) {
    Start();
    const Scene* scenes[] = {mainGame->GetMenuScene().get(),           mainGame->GetStartScene().get(),
                             mainGame->GetLoadingScene().get(),        mainGame->GetLevelScene().get(),
                             mainGame->GetTargetRunLevelScene().get(), mainGame->GetTransitionScene().get()};
    const GameScenes& all = mainGame->GetScenes();
    const Scene* expected[] = {all.menu.get(),  all.start.get(),          all.loading.get(),
                               all.level.get(), all.targetRunLevel.get(), all.transition.get()};
    for (std::size_t i = 0; i < std::size(scenes); ++i) {
        EXPECT_NE(scenes[i], nullptr) << i;
        EXPECT_EQ(scenes[i], expected[i]) << i;
    }
    EXPECT_NE(mainGame->GetLevelScene(), mainGame->GetTargetRunLevelScene());
}

TEST_F(WholeGame, ABrokenBundleEndsTheProcessWithAFailure) {
    const support::TemporaryBundle empty;
    AppDelegate delegate;
    // Main has to turn the failed start into an exit code and a log line, and no game is left
    // behind.
    EXPECT_NE(delegate.Main(), 0);
    EXPECT_EQ(delegate.GetGame(), nullptr);
    EXPECT_TRUE(Logged("cannot start"));
}

TEST_F(WholeGame, ServicesAreFoundByTheirType) {
    struct Absent : GameComponent {
        using GameComponent::GameComponent;
    };
    Make();
    EXPECT_EQ(GameManager::GetService<GameManager>(*mainGame), GameManager::Instance);
    EXPECT_EQ(GameManager::GetService<MusicPlayer>(*mainGame), MusicPlayer::Instance);
    EXPECT_EQ(GameManager::GetService<AudioManager>(*mainGame), AudioManager::Instance);
    EXPECT_EQ(GameManager::GetService<Absent>(*mainGame), nullptr);
    // A base type answers with the first component of that kind.
    EXPECT_EQ(GameManager::GetService<GameComponent>(*mainGame), mainGame->GetComponents().front().get());
}

TEST_F(WholeGame, MusicGoesOnByItselfAndWaitsForBreaksAndTheFocus) {
    Start();
    MusicPlayer& music = *MusicPlayer::Instance;
    music.PlayNext();
    std::vector<std::string> heard;
    // 27 tracks are heard, and after the first each is started by the end of the one before. No
    // track may follow itself, and the last seven must all differ.
    for (int track = 0; track < 6 + 7 * 3; ++track) {
        ASSERT_TRUE(music.IsPlaying());
        ASSERT_TRUE(heard.empty() || heard.back() != music.GetCurrentTrack());
        heard.push_back(music.GetCurrentTrack());
        MediaPlayer::Instance->Stop();  // what the end of a song does
    }
    EXPECT_EQ(std::set(heard.end() - 7, heard.end()).size(), 7u);

    music.PauseForBreak();
    EXPECT_FALSE(music.TryResume());
    music.ResumeAfterBreak();
    EXPECT_TRUE(music.IsPlaying());
    mainGame->SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    mainGame->SetActive(true);
    Step(65);
    EXPECT_TRUE(music.IsPlaying());

    // The end of an audio interruption resumes the music on the next update, unless a break holds it.
    music.PausePlayback();
    AudioManager::Instance->OnInterruptionEnded();
    // A repeated notice before the next update must neither start the music early nor upset the
    // later resume.
    AudioManager::Instance->OnInterruptionEnded();
    EXPECT_FALSE(music.IsPlaying());
    Step(1);
    EXPECT_TRUE(music.IsPlaying());
    music.PauseForBreak();
    AudioManager::Instance->OnInterruptionEnded();
    Step(1);
    EXPECT_FALSE(music.IsPlaying());
    music.ResumeAfterBreak();

    GameManager::Instance->GetSettings().musicOn = false;
    music.PlayNext();
    EXPECT_FALSE(music.IsPlaying());
}

class WholeGameWithSound : public support::GameFixture {
protected:
    WholeGameWithSound() : GameFixture({1280, 720}, true) {}
};

TEST_F(WholeGameWithSound, MusicStopsWhileTheSoundDeviceIsAwayAndGoesOnWhenItIsBack) {
    Start();
    MusicPlayer& music = *MusicPlayer::Instance;
    music.PlayNext();
    ASSERT_TRUE(music.IsPlaying());
    const std::string track = music.GetCurrentTrack();

    platform.SetSoundDeviceConnected(false);
    Step(1);
    EXPECT_FALSE(music.IsPlaying());
    Step(10);
    EXPECT_FALSE(music.IsPlaying());

    platform.SetSoundDeviceConnected(true);
    // The loss gets one step but the return gets two: the music resumes on an update after the
    // interruption has ended, and it goes on with the same track instead of picking another.
    Step(2);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.GetCurrentTrack(), track);
    EXPECT_TRUE(Logged("The audio interruption is over"));
}

}  // namespace
}  // namespace game
