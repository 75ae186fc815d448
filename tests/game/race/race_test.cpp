/*
 * Plays whole races through a simulated game and checks what they leave behind: gems, history,
 * lives, the recorded drive and the uploads. A test may first search for an opponent, then starts
 * a run, which sets the target level, waits out the countdown and lets an autopilot drive or the
 * car stand still. Results are read from the game's singletons, which the driver's game and the
 * tests share, so amounts such as gems are noted before the step under test. Time passes only when
 * the driver is advanced, and the local services can be told to fail, stall or record requests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/encoding.hpp"
#include "base/json.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "engine/scene/scene_manager.hpp"
#include "framework/files/bundle.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/level_scene_b.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/replay/path_recording.hpp"
#include "game/physics/replay/recording_format.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/level/level_overlay_screen.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"
#include "game/ui/style/placement.hpp"
#include "host/host.hpp"
#include "host/views/modal_query.hpp"
#include "localservices/local_services.hpp"
#include "localservices/service.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/driver/ui_query.hpp"

namespace game {
namespace {

// Starts each test in an empty scene, so that a race can be started directly without going through
// the menus. The driver is a member and is therefore built before the constructor's body uses the
// scene manager. The switch is only requested there, and the Advance after it gives the game a
// chance to carry it out.
class Race : public ::testing::Test {
protected:
    Race() {
        playtest::SkipSplash();
        EngineServices::SceneManager->RequestSwitch(std::make_shared<Scene>("Empty"), true);
        driver.Advance();
    }

    static LevelRunManager& Races() { return *LevelRunManager::Instance; }
    // Reads the level that StartRun has put in place, through a cast that checks nothing, so it
    // may be called only once a race has been started.
    LevelSceneB& RaceScene() {
        return static_cast<LevelSceneB&>(*driver.GetGame().GetScenes().targetRunLevel);
    }
    // Searches and runs both use this one option, because a found target is looked up by option
    // and level together.
    static const RunChoice& Stake() { return Races().GetOptions().at(1); }
    static const std::string& History() { return GameManager::Instance->GetPlayerStats().lastText; }

    // Clears the first-run flag before searching: while it is set, a run gets the bundled ghost
    // instead of a fetched opponent. A failed search still returns a result, with no value but a
    // message. The search gets an empty token, so it cannot be cancelled from here.
    RequestResult FindTarget(int level) {
        GameManager::Instance->GetSettings().firstRunPending = false;
        Task<RequestResult> search = Races().FindTargetAsync(Stake(), level, {});
        EXPECT_TRUE(driver.AdvanceUntil([&] { return search.IsCompleted(); }));
        return search.GetResult();
    }

    /// Up to the end of the countdown.
    LevelPlayState& Start(int level) {
        // StartRun has to come first, as it provides the target level that is fetched and switched
        // to next.
        Races().StartRun(Stake(), level, ProfileRoot::Cars().GetSelected());
        const std::shared_ptr<Scene>& scene = driver.GetGame().GetScenes().targetRunLevel;
        EngineServices::SceneManager->SwitchTo(scene, true);
        LevelPlayState& run = *static_cast<LevelSceneB&>(*scene).GetPlayState();
        // A race begins paused and the countdown releases it, so the end of the pause marks the
        // moment when driving can start.
        EXPECT_TRUE(run.IsPaused());
        EXPECT_TRUE(driver.AdvanceUntil([&] { return !run.IsPaused(); }));
        return run;
    }

    // The autopilot counts race levels after all career levels, so race level 7 is passed as
    // kCareerLevelCount + 7.
    bool Drive(LevelPlayState& run, int level) {
        return playtest::Autopilot(driver, run, levelgen::kCareerLevelCount + level).DriveToEnd();
    }

    // Starts the sign-in without waiting, since it completes only after the button has been
    // tapped. The ASSERT macros need a function that returns void, and a failure here leaves only
    // this helper, not the calling test.
    void SignIn() {
        const Task<> signIn = LeaderboardService::Instance->SignInAsync();
        driver.Tap("Sign in");
        ASSERT_TRUE(driver.AdvanceUntil([&] { return signIn.IsCompleted(); }));
        ASSERT_FALSE(LeaderboardService::Instance->GetPlayerId().empty());
    }

    // Lists the uploads the local service has noted. Tests that count them call RecordRequests
    // before the race starts.
    std::vector<localservices::Request> Uploads() const {
        return driver.GetLocalServices().GetRequests(kRuns, "/upload");
    }

    static constexpr const char* kRuns = "runs.localhost";
    playtest::Driver driver;
};

TEST_F(Race, BeatingTheBundledGhostPaysOnceAndKeepsTheDrive) {
    const int gems = Wallet::Instance->GetSecondary();
    // Switched on beforehand, so that finding it off after the start shows that the race itself
    // turned it off.
    EngineServices::PerformanceOverlay->SetOverlayEnabled(true);
    EXPECT_FALSE(GameManager::IsRunModeActive());
    LevelPlayState& run = Start(1);
    EXPECT_TRUE(GameManager::IsRunModeActive());
    EXPECT_FALSE(EngineServices::PerformanceOverlay->IsOverlayEnabled());
    EXPECT_NE(ReplayRecorder::Instance->GetGhostCar(), nullptr);
    ASSERT_TRUE(Drive(run, 1));
    // Noted at the finish, before the extra minute, because the recording must end there too: it
    // holds one sample for each step of the drive.
    const int steps = run.GetStepCount();
    // Long enough for the ghost to arrive behind the result.
    driver.Advance(TimeSpan::FromMinutes(1));

    EXPECT_EQ(run.GetState(), RunState::Finished);
    // The reward must have been added exactly once, even though the ghost has also reached the
    // finish by now.
    EXPECT_EQ(Wallet::Instance->GetSecondary(), gems + Stake().GetRewardAmount());
    EXPECT_EQ(History(), "W");
    EXPECT_FALSE(GameManager::Instance->GetSettings().firstRunPending);
    const PathRecording* drive = ReplayRecorder::Instance->GetPreviousRecording();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->GetSampleCount(), steps);
}

TEST_F(Race, NoIncidentCostsALifeWhileTheCrashOverlayIsShown) {
    LevelPlayState& run = Start(1);
    LevelOverlayScreen& overlay = *RaceScene().GetOverlay();
    const int lives = RaceScene().GetLives();
    run.ZoneTouched.Raise();
    EXPECT_EQ(RaceScene().GetLives(), lives - 1);

    const auto holder = std::make_shared<UiElement>("Holder");
    // Having a parent is what makes the overlay count as shown; the holder stands in for the
    // screen that would normally carry it.
    overlay.SetParent(holder);
    // Two incidents of different kinds, and neither may cost a life: the count stays at the one
    // lost before the overlay appeared.
    run.CarImpact.Raise();
    run.ZoneTouched.Raise();
    EXPECT_EQ(RaceScene().GetLives(), lives - 1);

    // When it has played, the car goes on, protected for a moment.
    RaceScene().GetDriveInput()->SetEnabled(false);
    // The hit is cleared and the input switched off first, so that finding both on again can only
    // be the work of the Finished handlers.
    run.GetCurrentCar()->ResetHit();
    overlay.Finished.Raise(overlay);
    EXPECT_EQ(overlay.GetParent(), nullptr);
    EXPECT_TRUE(RaceScene().GetDriveInput()->IsEnabled());
    EXPECT_TRUE(run.GetCurrentCar()->IsHit());
    // Raising the event directly costs a life although the car has just been marked as hit. That
    // makes two in all: one before the overlay and one after it.
    run.CarImpact.Raise();
    EXPECT_EQ(RaceScene().GetLives(), lives - 2);
}

TEST_F(Race, AnIncidentBehindTheResultCostsALifeToo) {
    LevelPlayState& run = Start(1);
    ASSERT_TRUE(Drive(run, 1));
    ASSERT_EQ(run.GetState(), RunState::Finished);
    // Read only after the finish, so that lives lost during the drive do not enter the comparison.
    const int lives = RaceScene().GetLives();
    run.ZoneTouched.Raise();
    EXPECT_EQ(RaceScene().GetLives(), lives - 1);
}

TEST_F(Race, APausedRaceGoesOnOnlyFromWhereItsClockStands) {
    // Start is not used here because it waits out the countdown, and the first check needs a race
    // whose clock has not yet started.
    Races().StartRun(Stake(), 1, ProfileRoot::Cars().GetSelected());
    EngineServices::SceneManager->SwitchTo(driver.GetGame().GetScenes().targetRunLevel, true);
    LevelPlayState& run = *RaceScene().GetPlayState();
    ASSERT_TRUE(run.IsPaused());
    EXPECT_FALSE(RaceScene().ResumePlay(false)) << "the clock has not started";
    EXPECT_TRUE(run.IsPaused());
    ASSERT_TRUE(driver.AdvanceUntil([&] { return !run.IsPaused(); }));
    driver.Advance(TimeSpan::FromSeconds(1));

    run.Pause();
    // The argument says where the caller takes the clock to stand: true for a race that has yet to
    // begin, false for one under way. A wrong claim is refused and leaves the race paused, so a
    // late call from the countdown could not end a pause made by the player.
    EXPECT_FALSE(RaceScene().ResumePlay(true)) << "the race is under way";
    EXPECT_TRUE(run.IsPaused());
    EXPECT_TRUE(RaceScene().ResumePlay(false));
    EXPECT_FALSE(run.IsPaused());
    EXPECT_FALSE(RaceScene().ResumePlay(false)) << "it is not paused";
}

TEST_F(Race, TheItemListIsShownBeforeThePlayerGoesOnAndGoesWithTheScene) {
    LevelPlayState& run = Start(1);
    AwardQueuePopup& list = *RaceScene().GetItemList();
    // Counts how often the list appears, because it closes again at once and could not be found on
    // the screen afterwards.
    int shown = 0;
    const Subscription watching = list.Shown.Subscribe([&](UiElement&) { ++shown; });
    ASSERT_TRUE(Drive(run, 1));
    driver.Tap("Continue");
    EXPECT_EQ(shown, 1);
    // The race puts nothing on it, so it has closed again, and the first race's free prize follows.
    EXPECT_EQ(list.GetParent(), nullptr);
    EXPECT_NE(playtest::Find("PrizePickPopup"), nullptr);

    RaceScene().GoToRunMenu();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.GetSceneKey() == "MenuScene"; }));
    // The scene object can still be reached through the target level after the menu has taken
    // over, but it must have let go of its list and overlay.
    EXPECT_EQ(RaceScene().GetItemList(), nullptr);
    EXPECT_EQ(RaceScene().GetOverlay(), nullptr);
}

TEST_F(Race, IsLostWhenTheOpponentFromTheServiceArrivesFirst) {
    const RequestResult target = FindTarget(7);
    ASSERT_NE(target.value, nullptr) << target.message;
    ASSERT_GT(target.value->GetSampleCount(), 0);
    const int gems = Wallet::Instance->GetSecondary();
    // Nobody drives after the start. The car stands still, so the opponent is sure to arrive
    // first.
    LevelPlayState& run = Start(7);

    ASSERT_TRUE(
        driver.AdvanceUntil([&] { return run.GetState() == RunState::Lost; }, TimeSpan::FromMinutes(4)));
    // The race clock stops at the opponent's time, not a step short of it.
    EXPECT_EQ(run.GetStepCount(), target.value->GetSampleCount());
    EXPECT_EQ(run.GetClock().total.GetTicks(), target.value->GetDuration().GetTicks());
    // Leaves time for a late payment or charge to show: a loss must not change the gems, and the
    // lost drive is not kept.
    driver.Advance(TimeSpan::FromSeconds(10));
    EXPECT_EQ(Wallet::Instance->GetSecondary(), gems);
    EXPECT_EQ(History(), "L");
    EXPECT_EQ(ReplayRecorder::Instance->GetPreviousRecording(), nullptr);
}

TEST_F(Race, TheArrowToARivalOutOfSightStandsOnTheNearestPointOfTheEdgeEvenOverTheControls) {
    LevelPlayState& run = Start(1);
    driver.Advance(TimeSpan::FromSeconds(1));  // the camera settles on the standing car
    const Vector2 screen = ScreenSize();
    // Turns lengths in interface units into world units. With a view scale of 2 and an interface
    // scale of 4, for example, 100 units on the screen are 50 in the world.
    const float toWorld = DisplayMetrics::ViewScale / DisplayMetrics::UiScale;
    // Level with the car on the right, where the throttle stands, and below it, where the pedals are.
    for (const Vector2 offset : {Vector2{screen.x, 0}, Vector2{0, screen.y}, Vector2{-screen.x, 40}}) {
        // The view reaches only half a screen from its centre, so a rival a full screen away is
        // out of sight.
        const Vector2 at = run.GetViewCentre() + offset * toWorld;
        const auto rival = std::make_shared<PathRecording>();
        // All 600 samples hold the same point, so the ghost stays put while the marker is
        // measured.
        ASSERT_TRUE(rival->ReadJson(DumpJson({{"format", recording_format::kCurrentFormat},
                                              {"level", 1},
                                              {"count", 600},
                                              {"car", ""},
                                              {"x", Json(std::vector<double>(600, at.x))},
                                              {"y", Json(std::vector<double>(600, at.y))},
                                              {"angle", Json(std::vector<double>(600, 0))}})));
        ReplayRecorder::Instance->BeginGhostRun(rival, run);
        driver.Advance(TimeSpan::FromMilliseconds(100));

        const UiElementPtr marker = playtest::Find("GhostMarker");
        ASSERT_NE(marker, nullptr);
        const UiElement& arrow = *marker->FindChild("Arrow");
        // The expected place is worked out from where the ghost really stands, not from the point
        // that was asked for.
        const Vector2 ghost =
            ReplayRecorder::Instance->GetGhostCar()->Get<CarController>()->GetTransform().GetPosition();
        const Vector2 toCar = (ghost - run.GetViewCentre()) / toWorld;
        const Vector2 half = arrow.GetSize() / 2;
        // The arrow's centre keeps half its size away from the edge, so that the whole arrow stays
        // visible. On a screen 800 wide with an arrow 40 wide, a rival 800 to the right gives 400
        // + 800 = 1200, which is clamped to 780. Each axis is clamped by itself, so the small
        // offset of 40 in the last case moves the arrow along the left edge.
        const Vector2 expected{std::clamp(std::floor(screen.x / 2) + toCar.x, half.x, screen.x - half.x),
                               std::clamp(std::floor(screen.y / 2) + toCar.y, half.y, screen.y - half.y)};
        EXPECT_NEAR(arrow.GetCentre().x, expected.x, 0.01) << offset.x << " " << offset.y;
        EXPECT_NEAR(arrow.GetCentre().y, expected.y, 0.01) << offset.x << " " << offset.y;
    }
}

TEST_F(Race, ATargetOfAnotherLevelIsNotRacedAndFinishingAloneWins) {
    // A target is found, but for level 2. The run on level 3 must ignore it and have no ghost at
    // all.
    ASSERT_NE(FindTarget(2).value, nullptr);
    LevelPlayState& run = Start(3);
    EXPECT_EQ(ReplayRecorder::Instance->GetGhostCar(), nullptr);
    ASSERT_TRUE(Drive(run, 3));
    driver.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(History(), "W");
}

TEST_F(Race, AWonDriveOfASignedInPlayerIsUploadedAndComesBackAsAGhost) {
    SignIn();
    driver.GetLocalServices().RecordRequests();
    LevelPlayState& run = Start(1);
    ASSERT_TRUE(Drive(run, 1));
    // Both conditions are needed: before the request goes out nothing is uploading either, so the
    // second alone could hold too early.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return !Uploads().empty() && !Races().IsUploading(); }));
    // Gives a second upload time to appear, so that the count of one below means something.
    driver.Advance(TimeSpan::FromSeconds(2));

    const std::vector<localservices::Request> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const PathRecording& drive = *ReplayRecorder::Instance->GetPreviousRecording();
    EXPECT_EQ(uploads[0].GetField("level"), "1");
    EXPECT_EQ(uploads[0].GetField("samples"), std::to_string(drive.GetSampleCount()));
    EXPECT_EQ(uploads[0].GetField("playerId"), LeaderboardService::Instance->GetPlayerId());
    EXPECT_FALSE(uploads[0].GetField("recording").empty());
    EXPECT_FALSE(PrivateStore::Exists("upload.rec"));

    // The service hands it out again to a player of some form, as a drive to race against.
    Races().ResetRun();
    std::shared_ptr<const PathRecording> fetched;
    for (int form = 0; form < 8 && !fetched; ++form) {
        GameManager::Instance->GetPlayerStats().lastText = std::string(form, 'W');
        const RequestResult target = FindTarget(1);
        ASSERT_NE(target.value, nullptr) << target.message;
        if (target.value->GetPoints() == drive.GetPoints()) fetched = target.value;
    }
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->GetSampleCount(), drive.GetSampleCount());
    Start(1);
    EXPECT_NE(ReplayRecorder::Instance->GetGhostCar(), nullptr);
}

TEST_F(Race, AFailedUploadKeepsThePrizeAndLeavesNoFile) {
    SignIn();
    // Only the upload path fails, so sign-in and the race work as usual. The prize is owed for the
    // win and does not wait for the upload.
    driver.GetLocalServices().SetFault(localservices::Fault::Fail, kRuns, "/upload");
    const int gems = Wallet::Instance->GetSecondary();
    LevelPlayState& run = Start(1);
    ASSERT_TRUE(Drive(run, 1));
    driver.Advance(TimeSpan::FromSeconds(5));
    EXPECT_FALSE(Races().IsUploading());
    EXPECT_EQ(Wallet::Instance->GetSecondary(), gems + Stake().GetRewardAmount());
    EXPECT_FALSE(PrivateStore::Exists("upload.rec"));
}

TEST_F(Race, ADriveOfNobodyIsNeverUploaded) {
    driver.GetLocalServices().RecordRequests();
    LevelPlayState& run = Start(1);
    ASSERT_TRUE(Drive(run, 1));
    driver.Advance(TimeSpan::FromSeconds(5));
    // The drive is still kept on the device, so the empty list of uploads is not due to a missing
    // recording.
    EXPECT_NE(ReplayRecorder::Instance->GetPreviousRecording(), nullptr);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(Race, ABrokenRunServiceGivesAFailureAndNoTarget) {
    using localservices::Fault;
    // The service answers with an error, breaks off, or sends something unreadable. Each must end
    // as a result with a message, not as an exception, and leave neither a target nor an active
    // run.
    for (const Fault fault : {Fault::Fail, Fault::CloseEarly, Fault::Rubbish}) {
        driver.GetLocalServices().SetFault(fault, kRuns, "/target");
        const RequestResult result = FindTarget(4);
        EXPECT_EQ(result.value, nullptr) << static_cast<int>(fault);
        EXPECT_FALSE(result.message.empty()) << static_cast<int>(fault);
        EXPECT_EQ(Races().TargetFor(Stake(), 4), nullptr);
        EXPECT_FALSE(Races().IsRunActive());
    }
    driver.GetLocalServices().ClearFaults();
    // The same search succeeds once the faults are gone, so the failures before it have not
    // blocked the level.
    EXPECT_NE(FindTarget(4).value, nullptr);
}

TEST_F(Race, AHangingRunServiceCanBeLeft) {
    driver.GetLocalServices().SetFault(localservices::Fault::Stall, kRuns, "/target");
    GameManager::Instance->GetSettings().firstRunPending = false;
    CancellationSource leave;
    // FindTarget would wait for an end that never comes and passes no usable token, so the search
    // is started by hand.
    Task<RequestResult> search = Races().FindTargetAsync(Stake(), 4, leave.GetToken());
    driver.Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(search.IsCompleted());
    leave.Cancel();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return search.IsCompleted(); }));
    // Cancelling is reported by an exception when the result is read, unlike a failing service,
    // which gives a result with a message.
    EXPECT_THROW(search.GetResult(), OperationCancelled);
    EXPECT_EQ(Races().TargetFor(Stake(), 4), nullptr);
}

TEST_F(Race, ADriveFetchedByItsAddressBecomesTheTarget) {
    // An unreadable index becomes a null value, which the next check reports before anything is
    // taken from it.
    const Json index = ParseJson(Bundle::ReadAll("server/opponents/index.json")).value_or(Json());
    ASSERT_TRUE(index.is_array() && !index.empty());
    const std::string file = FindString(index.at(0), "file").value_or("");
    const int level = static_cast<int>(FindInteger(index.at(0), "level").value_or(0));
    const auto download = [&](const std::string& path) {
        Task<RequestResult> task = Races().DownloadTargetAsync(fmt::format("http://{}{}", kRuns, path), {});
        EXPECT_TRUE(driver.AdvanceUntil([&] { return task.IsCompleted(); })) << path;
        return task.GetResult();
    };

    const RequestResult found = download("/recordings/" + file);
    ASSERT_NE(found.value, nullptr) << found.message;
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.value->levelNumber, level);
    EXPECT_GT(found.value->GetSampleCount(), 1);
    // Compares pointers: the run will use the very recording that was downloaded, not an equal
    // one.
    EXPECT_EQ(Races().TargetFor(Stake(), level), found.value);

    const RequestResult missing = download("/recordings/nobody.rec");
    EXPECT_EQ(missing.value, nullptr);
    EXPECT_EQ(missing.status, 404);
    // A good answer that holds no drive.
    const RequestResult notADrive = download(fmt::format("/target?level={}", level));
    EXPECT_EQ(notADrive.value, nullptr);
    EXPECT_FALSE(notADrive.message.empty());
}

TEST_F(Race, AReplyNamesItsOpponentOnlyWithATextAndAnOpponentWithoutANameIsReportedAsItIs) {
    const Json index = ParseJson(Bundle::ReadAll("server/opponents/index.json")).value_or(Json());
    ASSERT_TRUE(index.is_array() && !index.empty());
    const int level = static_cast<int>(FindInteger(index.at(0), "level").value_or(0));
    const std::string drive =
        EncodeBase64(Bundle::ReadAll("server/opponents/" + FindString(index.at(0), "file").value_or("")));
    // A text is taken as it is, while a number is not turned into one and gives an empty name. The
    // null entry stands for a reply that has no name field at all, as the loop leaves it out.
    const struct {
        Json name;
        std::string read;
    } names[] = {{"Bea", "Bea"}, {7, ""}, {Json(), ""}};
    for (const auto& [name, read] : names) {
        Json reply = {{"recording", drive}, {"socialId", 1002}};
        if (!name.is_null()) reply["name"] = name;
        const std::optional<TargetReply> target = TargetReply::Read(DumpJson(reply), level);
        ASSERT_TRUE(target) << reply;
        EXPECT_EQ(target->socialId, 1002);
        EXPECT_EQ(target->opponentName, read) << reply;
    }

    std::vector<std::string> reports;
    const Subscription reported =
        Races().OpponentChanged.Subscribe([&](const GameServicePlayerPtr& opponent, const std::string& car) {
            reports.push_back(opponent->GetDisplayName() + " in " + car);
        });
    const auto nameless = std::make_shared<GameServicePlayer>();
    Task<> load = Races().LoadOpponentAsync(nameless, {}, "van_white");
    ASSERT_TRUE(driver.AdvanceUntil([&] { return load.IsCompleted(); }));
    // The report consists of an empty name, the joining word and the car, hence the leading space.
    EXPECT_EQ(reports, std::vector<std::string>{" in van_white"}) << "a failed load is reported";
    load = Races().LoadOpponentAsync(std::make_shared<GameServicePlayer>(PlayerKind::Social, false, "Bea"),
                                     {}, "van_white");
    ASSERT_TRUE(driver.AdvanceUntil([&] { return load.IsCompleted(); }));
    // The list still holds only the report from the first load, so the second one added nothing.
    EXPECT_EQ(reports.size(), 1u) << "a good one is left to whoever waits for it";
}

// Goes through the real menu and needs the tools switched on, so it builds its own driver instead
// of using the fixture.
TEST(RaceMenu, AnOpponentThatCannotBeFoundCostsNothing) {
    playtest::Driver driver({.tools = true});
    playtest::Player player(driver);
    player.StartToMenu();
    for (const char* step : {"About", "Tools", "Progress", "Complete all levels"}) player.Tap(step);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.GetSceneKey() != "LoadingScene"; }));
    player.Tap("Race");
    player.Tap("OK");
    GameManager::Instance->GetSettings().firstRunPending = false;
    // Gems are added so that the stake can be met and the search gets as far as the service. The
    // balance is noted afterwards and must be the same after both attempts.
    Wallet::Instance->AddSecondary(10);
    const int gems = Wallet::Instance->GetSecondary();
    driver.GetLocalServices().SetFault(localservices::Fault::Fail, "runs.localhost", "/target");

    player.Tap("Stake2 > *");
    ASSERT_TRUE(driver.AdvanceUntil([] { return host::FindOnTopModal("OK").has_value(); }));
    EXPECT_NE(host::ReadTopModal().find("No opponent could be found"), std::string::npos)
        << host::ReadTopModal();
    driver.Tap("OK");
    // A charge or a scene change that comes only after the message is closed would show within
    // this time.
    driver.Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(Wallet::Instance->GetSecondary(), gems);
    EXPECT_FALSE(LevelRunManager::Instance->IsRunActive());
    EXPECT_EQ(driver.GetSceneKey(), "MenuScene");

    // A service that never answers can be left behind.
    driver.GetLocalServices().SetFault(localservices::Fault::Stall, "runs.localhost", "/target");
    player.Tap("Stake2 > *");
    driver.Advance(TimeSpan::FromSeconds(3));
    // The popup is still open after three seconds, which shows that the search is waiting and has
    // not failed. Escape then has to close it without taking the stake or leaving a run active.
    ASSERT_NE(playtest::Find("ItemRevealPopup"), nullptr);
    driver.PressKey(Keys::Escape);
    ASSERT_TRUE(driver.AdvanceUntil([] { return playtest::Find("ItemRevealPopup") == nullptr; }));
    EXPECT_EQ(Wallet::Instance->GetSecondary(), gems);
    EXPECT_FALSE(LevelRunManager::Instance->IsRunActive());
}

}  // namespace
}  // namespace game
