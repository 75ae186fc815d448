#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "base/random_source.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/camera_controller.hpp"
#include "levelgen/level/level_writer.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

/// Traffic waits for the player and the autopilot never backs away from it, so the two can block each other
/// for good. A level with traffic may therefore be started again, as a player would, and the retries are
/// reported.
constexpr int kTriesInTraffic = 4;
constexpr TimeSpan kPauseForEachRetry = TimeSpan::FromSeconds(2.3);

struct LevelsOptions {
    DriverOptions driver;
    std::vector<int> range = {1, levelgen::kLevelCount};
    bool keys = false;
    std::filesystem::path shots;
};

/// A run with its controls and its camera, but without the bar and the popups of the game's level scenes.
class RunScene final : public Scene {
public:
    RunScene() : Scene("Run") {
        for (const char* atlas : {"level", "controls", "hud", "shared"}) {
            EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath(atlas));
        }
        EngineServices::AnimationLibrary->AddAll(XmlKeyFrameFactory::LoadFile("animations/level.xml"));
        GameManager::Instance->LoadObjectTemplates();
        GameManager::Instance->LoadSpriteTemplates();
        layer_ = EngineServices::UiHost->AddLayer("Run");
        layer_->SetSize(ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight);
    }

    LevelPlayState& Begin(int level) {
        End();
        GameManager::Instance->LoadLevelFile(levelgen::GetLevelPath(level));
        std::optional<RaceStart> race;
        if (level > levelgen::kCareerLevelCount)
            race = {levelgen::GetLargestCatalogueCar(Autopilot::GetWorkshop().GetFleet()).name};
        input_.emplace(run_, *layer_, 0, 0, 0);
        run_.Start(&*input_, race);
        camera_.emplace(run_);
        input_->SetEnabled(true);
        run_.Resume();
        return run_;
    }

private:
    void End() {
        camera_.reset();
        input_.reset();
        run_.Stop();
    }

    void OnDeactivated() override { End(); }

    void Update(const GameTime& time) override {
        if (!input_) return;
        if (!run_.GetCurrentCar()->IsEngineOn()) run_.GetCurrentCar()->SetEngineOn(true);
        input_->Update(time.elapsed);
        run_.Step(time);
    }

    std::shared_ptr<ElementGroup> layer_;
    LevelPlayState run_;
    std::optional<DriveInput> input_;
    std::optional<CameraController> camera_;
};

/// Returns what went wrong; nothing for a run that is won with every coin and no touch.
std::string Play(Driver& driver, LevelPlayState& run, int level, TimeSpan pause,
                 const LevelsOptions& options) {
    std::string mishap;
    Lifetime lifetime;
    lifetime += run.ZoneTouched.Subscribe([&] { mishap = "hit a wall"; });
    lifetime += run.CarImpact.Subscribe([&] { mishap = "hit a parked car"; });
    lifetime += run.CarCrashed.Subscribe([&](Entity&) { mishap = "crashed into traffic"; });
    lifetime += run.TargetReached.Subscribe([&] { mishap = "ran a red light"; });

    driver.Advance(pause);
    Autopilot autopilot(driver, run, level,
                        options.keys ? Autopilot::Hands::Keys : Autopilot::Hands::Controller);
    const bool won = autopilot.DriveToEnd([&] { return !mishap.empty(); });
    if (!options.shots.empty()) driver.SaveScreenshot(options.shots / fmt::format("end_{:03}.png", level));
    if (mishap.empty() && !won) mishap = "did not finish";
    if (mishap.empty() && run.GetPickupsLeft() > 0)
        mishap = fmt::format("left {} coins", run.GetPickupsLeft());
    if (mishap.empty()) return {};
    return fmt::format("{} in stage {} after {:.1f} s", mishap, run.GetStageIndex() + 1,
                       run.GetClock().total.GetTotalSeconds());
}

bool Passes(Driver& driver, RunScene& scene, int level, const LevelsOptions& options) {
    const int tries = Autopilot::GetWorkshop().GetLayout(level).trafficSeconds > 0 ? kTriesInTraffic : 1;
    // The traffic is then the same whichever levels came before.
    RandomSource::Shared().Seed(options.driver.seed + level);
    for (int retry = 0; retry < tries; ++retry) {
        LevelPlayState& run = scene.Begin(level);
        const std::string problem = Play(driver, run, level, kPauseForEachRetry * retry, options);
        if (problem.empty()) return true;
        fmt::print("level {}: {}{}\n", level, problem, retry + 1 < tries ? "; trying again" : "");
    }
    return false;
}

int PlayLevels(const LevelsOptions& options) {
    if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
    Driver driver(options.driver);
    const auto scene = std::make_shared<RunScene>();
    EngineServices::SceneManager->RequestSwitch(scene, false);
    driver.Advance();

    int passed = 0;
    int failed = 0;
    for (int level = options.range.front(); level <= options.range.back(); ++level) {
        ++(Passes(driver, *scene, level, options) ? passed : failed);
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
