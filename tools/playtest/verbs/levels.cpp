#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "base/random_source.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

/// Traffic waits for the player and the autopilot never backs away from it, so the two can block each other
/// for good. A level with traffic may therefore be started again, as a player would, and the retries are
/// reported.
constexpr int kTriesInTraffic = 4;
constexpr TimeSpan kPauseForEachRetry = TimeSpan::FromSeconds(2.3);
/// A level that stands still for longer is showing a hint, which has to be closed.
constexpr TimeSpan kLongestCameraMove = TimeSpan::FromSeconds(8);

struct LevelsOptions {
    DriverOptions driver;
    std::vector<int> range = {1, levelgen::kLevelCount};
    bool keys = false;
    std::filesystem::path shots;
};

/// A race without an opponent, in the largest car that a player can bring.
LevelSceneBase& StartRace(Driver& driver, int race) {
    SkipSplash();
    EngineServices::SceneManager->RequestSwitch(std::make_shared<Scene>("Empty"), true);
    driver.Advance();

    LevelRunManager& races = *LevelRunManager::Instance;
    if (races.IsRunActive()) races.ResetRun();
    GameManager::Instance->GetSettings().firstRunPending = false;
    const std::string& car = levelgen::GetLargestCatalogueCar(Autopilot::GetWorkshop().GetFleet()).name;
    races.StartRun(races.GetOptions().front(), race, *ProfileRoot::Cars().FindById(car));
    const std::shared_ptr<Scene>& scene = driver.GetGame().GetScenes().targetRunLevel;
    EngineServices::SceneManager->SwitchTo(scene, true);
    return static_cast<LevelSceneBase&>(*scene);
}

/// Returns what went wrong; nothing for a run that is won with every coin and no touch.
std::string Play(Driver& driver, int level, TimeSpan pause, const LevelsOptions& options) {
    const int race = level - levelgen::kCareerLevelCount;
    LevelSceneBase& scene = race > 0 ? StartRace(driver, race) : StartLevel(driver, level);
    LevelPlayState& run = *scene.GetPlayState();
    const int lives = scene.GetLives();
    std::string mishap;
    Lifetime lifetime;
    lifetime += run.ZoneTouched.Subscribe([&] { mishap = "hit a wall"; });
    lifetime += run.CarImpact.Subscribe([&] { mishap = "hit a parked car"; });
    lifetime += run.CarCrashed.Subscribe([&](Entity&) { mishap = "crashed into traffic"; });
    lifetime += run.TargetReached.Subscribe([&] { mishap = "ran a red light"; });

    driver.Advance(pause);
    Autopilot autopilot(driver, run, level,
                        options.keys ? Autopilot::Hands::Keys : Autopilot::Hands::Controller);
    TimeSpan paused;
    const bool won = autopilot.DriveToEnd([&] {
        paused = run.IsPaused() ? paused + kFixedStep : TimeSpan::Zero();
        if (paused > kLongestCameraMove && race <= 0) static_cast<LevelScene&>(scene).Resume();
        return !mishap.empty();
    });
    if (!options.shots.empty()) driver.SaveScreenshot(options.shots / fmt::format("end_{:03}.png", level));
    if (mishap.empty() && !won) mishap = "did not finish";
    if (mishap.empty() && run.GetPickupsLeft() > 0)
        mishap = fmt::format("left {} coins", run.GetPickupsLeft());
    if (mishap.empty() && scene.GetLives() < lives) mishap = "lost a life";
    if (mishap.empty()) return {};
    return fmt::format("{} in stage {} after {:.1f} s", mishap, run.GetStageIndex() + 1,
                       run.GetClock().total.GetTotalSeconds());
}

bool Passes(Driver& driver, int level, const LevelsOptions& options) {
    const int tries = Autopilot::GetWorkshop().GetLayout(level).trafficSeconds > 0 ? kTriesInTraffic : 1;
    // The traffic is then the same whichever levels came before.
    RandomSource::Shared().Seed(options.driver.seed + level);
    for (int retry = 0; retry < tries; ++retry) {
        const std::string problem = Play(driver, level, kPauseForEachRetry * retry, options);
        if (problem.empty()) return true;
        fmt::print("level {}: {}{}\n", level, problem, retry + 1 < tries ? "; trying again" : "");
    }
    return false;
}

int PlayLevels(const LevelsOptions& options) {
    if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
    Driver driver(options.driver);
    int passed = 0;
    int failed = 0;
    for (int level = options.range.front(); level <= options.range.back(); ++level) {
        ++(Passes(driver, level, options) ? passed : failed);
    }
    fmt::print("{} passed, {} failed\n", passed, failed);
    return failed == 0 && passed > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

Verb::Action SetUp(CLI::App& command) {
    const auto options = std::make_shared<LevelsOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("levels", options->range, "FIRST [LAST]; races are 301 to 330")
        ->expected(1, 2)
        ->check(CLI::Range(1, levelgen::kLevelCount));
    command.add_flag("--keys", options->keys, "Drive with the arrow keys instead of a controller");
    command.add_option("--out", options->shots, "Save a screenshot of each run's end in this folder");
    return [options] { return PlayLevels(*options); };
}

const Verb kVerb("levels", "Play the levels' solutions; each must be won with every coin and no touch",
                 SetUp);

}  // namespace
}  // namespace playtest
