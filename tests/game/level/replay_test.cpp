#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "game/entities/entity.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/physics/replay/path_recording.hpp"
#include "game/physics/replay/replay_recorder.hpp"
#include "run_fixture.hpp"

namespace game {
namespace {

class ReplayTest : public RunTest {
protected:
    ~ReplayTest() override {
        // The recorder outlives the run it follows.
        Recorder().EndRecording();
        Recorder().EndGhostRun();
    }

    static ReplayRecorder& Recorder() { return *ReplayRecorder::Instance; }
    static const RunChoice& Choice() { return LevelRunManager::Instance->GetOptions().front(); }

    /// A drive along +x from the player's start, turning left by 0.05 rad a step.
    static std::shared_ptr<PathRecording> Target(const std::vector<float>& xs) {
        std::string x, y, angles;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const char* comma = i == 0 ? "" : ",";
            x += fmt::format("{}{}", comma, xs[i]);
            y += fmt::format("{}0", comma);
            angles += fmt::format("{}{}", comma, 0.05 * static_cast<double>(i));
        }
        auto recording = std::make_shared<PathRecording>();
        const bool read = recording->ReadJson(fmt::format(
            R"({{"format":2,"choice":0,"level":1,"count":{},"car":"hatch_red","socialId":0,"playerId":"p",)"
            R"("x":[{}],"y":[{}],"angle":[{}]}})",
            xs.size(), x, y, angles));
        EXPECT_TRUE(read);
        return recording;
    }

    static CarController& Ghost() { return *Recorder().GetGhostCar()->Get<CarController>(); }
};

TEST_F(ReplayTest, AFinishedDriveIsKeptWithOneSampleEachStepAndAnUnfinishedOneIsNot) {
    yard->Bay(300, 700);
    Begin();
    EXPECT_EQ(Recorder().GetPreviousRecording(), nullptr);
    Recorder().BeginRecording(Choice(), 3, run);
    DriveTo(500);
    ASSERT_EQ(run.GetState(), RunState::Finished);

    const PathRecording* kept = Recorder().GetPreviousRecording();
    ASSERT_NE(kept, nullptr);
    // The start, and one for each step but the one that finished the run.
    EXPECT_EQ(kept->GetSampleCount(), run.GetStepCount());
    EXPECT_EQ(kept->GetPoints().front(), Vector2::Zero);
    EXPECT_GT(kept->GetPoints().back().x, 300);
    EXPECT_EQ(kept->levelNumber, 3);
    EXPECT_EQ(kept->carName, "hatch_red");
    const std::vector<Vector2> drive = kept->GetPoints();

    // Lost, replaced by another recording while running, or ended by hand: none of them is kept.
    Begin();
    Recorder().BeginRecording(Choice(), 4, run);
    Wait(30);
    run.Fail();
    Wait(5);
    Begin();
    Recorder().BeginRecording(Choice(), 5, run);
    Wait(10);
    Recorder().BeginRecording(Choice(), 6, run);
    Wait(10);
    Recorder().EndRecording();
    Recorder().EndRecording();
    run.Stop();

    ASSERT_EQ(Recorder().GetPreviousRecording(), kept);
    EXPECT_EQ(kept->levelNumber, 3);
    EXPECT_EQ(kept->GetPoints(), drive);
}

TEST_F(ReplayTest, TheGhostShowsASampleEachStepFadesNearTheCarAndArrivesOnceAtTheDrivesTime) {
    Begin();
    const auto target = Target({0, 75, 150, 300});
    int finished = 0;
    TimeSpan arrival;
    lifetime += Recorder().GhostFinished.Subscribe([&] {
        ++finished;
        arrival = run.GetClock().total;
    });
    Recorder().BeginGhostRun(target, run);
    ASSERT_NE(Recorder().GetGhostCar(), nullptr);

    // The player's car stands at the start: the ghost all but vanishes on it and comes in with distance.
    const struct {
        float x, fade, steering;
    } shown[] = {{0, 0.05f, 0.3f}, {75, 0.475f, 0.51f}, {150, 0.9f, 0.477f}, {300, 0.9f, 0.3339f}};
    for (int step = 0; step < 4; ++step) {
        if (step > 0) Wait(1);
        SCOPED_TRACE(step);
        EXPECT_FLOAT_EQ(Ghost().GetTransform().GetPosition().x, shown[step].x);
        EXPECT_NEAR(Ghost().GetTransform().GetRotation(), 0.05f * static_cast<float>(step), 1e-6f);
        EXPECT_NEAR(Ghost().GetView().GetFade(), shown[step].fade, 1e-5f);
        // The front wheels turn towards the headings to come.
        EXPECT_NEAR(Ghost().GetView().GetWheelAngle(), shown[step].steering * CarController::kFullLockDegrees,
                    1e-3f);
        EXPECT_EQ(finished, 0);
    }
    // Its driver finished on the step after the last sample, when the race clock reads the drive's duration.
    Wait(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(arrival.GetTicks(), target->GetDuration().GetTicks());
    EXPECT_EQ(run.GetStepCount(), target->GetSampleCount());

    // Exhausted, it stands at its last sample and fades out.
    Wait(80);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Ghost().GetTransform().GetPosition().x, 300);
    EXPECT_FLOAT_EQ(Ghost().GetView().GetFade(), 0);

    // A second ghost replaces the first; ending twice does no harm.
    const EntityPtr first = Recorder().GetGhostCar();
    Recorder().BeginGhostRun(Target({10, 20}), run);
    EXPECT_NE(Recorder().GetGhostCar(), first);
    EXPECT_FLOAT_EQ(Ghost().GetTransform().GetPosition().x, 10);
    Recorder().EndGhostRun();
    Recorder().EndGhostRun();
    EXPECT_EQ(Recorder().GetGhostCar(), nullptr);
    Wait(5);
    EXPECT_EQ(finished, 1);
}

// The fade-out starts from the ghost as it stood, before its last sample moved it away from the player's car.
TEST_F(ReplayTest, TheGhostFadesOutFromTheOpacityItHadBeforeItsLastSample) {
    Begin();
    Recorder().BeginGhostRun(Target({0, 400}), run);
    EXPECT_NEAR(Ghost().GetView().GetFade(), 0.05f, 1e-6f);
    Wait(1);
    EXPECT_NEAR(Ghost().GetView().GetFade(), 0.9f, 1e-6f) << "the last sample, seen from afar";
    Wait(1);
    EXPECT_NEAR(Ghost().GetView().GetFade(), 0.05f * (1 - 1 / 75.0f), 1e-5f) << "a frame into the fade";
}

}  // namespace
}  // namespace game
