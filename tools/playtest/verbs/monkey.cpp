#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "base/random_source.hpp"
#include "base/time_span.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/core/type_name.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/files/private_store.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/game_window.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/save_file.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/level_scene_base.hpp"
#include "game/level/menu/menu_scene.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/level_scene_b.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/ui/bases/navigable_screen.hpp"
#include "host/host.hpp"
#include "host/views/modal.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "levelgen/level/recipe.hpp"
#include "localservices/local_services.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/driver/ui_query.hpp"
#include "playtest/verb.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace playtest {
namespace {

struct MonkeyOptions {
    DriverOptions driver;
    std::int64_t frames = 20000;
    /// How often the way back to the main menu and the save are checked.
    std::int64_t checkEvery = 2000;
};

/// Thrown when the game is in a state that it must never reach.
class MonkeyFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t kRememberedActions = 20;
constexpr int kMostWaysBack = 40;
/// Of drawing a level with a property at random.
constexpr int kMostTries = 10;
/// A drawn frame now and then, so that drawing meets every state too.
constexpr int kDrawEvery = 30;
/// Enough of a host view's first line to tell it from the others.
constexpr std::size_t kTitleLength = 40;

const std::array<Point, 4> kWindowSizes = {{{1280, 720}, {800, 600}, {1920, 1080}, {640, 480}}};
/// Each with the name that the list of actions shows.
template <class Value>
using Named = std::pair<const char*, Value>;
const std::array<Named<Keys>, 12> kKeys = {{{"Left", Keys::Left},
                                            {"Right", Keys::Right},
                                            {"Up", Keys::Up},
                                            {"Down", Keys::Down},
                                            {"Enter", Keys::Enter},
                                            {"Escape", Keys::Escape},
                                            {"P", Keys::Pause},
                                            {"F", Keys::F},
                                            {"Space", Keys::Space},
                                            {"Shift", Keys::LeftShift},
                                            {"Backspace", Keys::Back},
                                            {"Tab", Keys::Tab}}};
const std::array<Named<Buttons>, 12> kButtons = {{{"A", Buttons::A},
                                                  {"B", Buttons::B},
                                                  {"X", Buttons::X},
                                                  {"Y", Buttons::Y},
                                                  {"LeftShoulder", Buttons::LeftShoulder},
                                                  {"RightShoulder", Buttons::RightShoulder},
                                                  {"Back", Buttons::Back},
                                                  {"Start", Buttons::Start},
                                                  {"Left", Buttons::DPadLeft},
                                                  {"Right", Buttons::DPadRight},
                                                  {"Up", Buttons::DPadUp},
                                                  {"Down", Buttons::DPadDown}}};
const std::array<Named<localservices::Fault>, 5> kFaults = {{{"Fail", localservices::Fault::Fail},
                                                             {"Stall", localservices::Fault::Stall},
                                                             {"CloseEarly", localservices::Fault::CloseEarly},
                                                             {"Rubbish", localservices::Fault::Rubbish},
                                                             {"None", localservices::Fault::None}}};
/// What a player taps to go further into the game: to play, to race and start the race, on to the next level,
/// the day's bonus level, and the button that shows the way in a level, which costs a use of it. A locked
/// pack of levels and a race's stakes are ways in too.
constexpr std::array<const char*, 8> kWaysIn = {"Play",  "Levels",     "Race",         "Next level",
                                                "Start", "BonusLevel", "ActionButton", "Car"};
constexpr std::array<const char*, 2> kWaysInByPrefix = {"Pack", "Stake"};
/// A run is taken over only near its start, where the solution begins: within so many steps of it.
constexpr int kLatestTakeOver = 300;
/// How often a run that has just begun is driven along its solution, in 8ths.
constexpr int kDrivenRuns = 7;
/// Before a drive first takes the controls, the monkey only waits, but for once in so many frames.
constexpr int kWaitsForTheStart = 60;
/// One drive in so many is reckless, and it lasts a minute at most. In a level with traffic, one in so many
/// is, and most of those make for the nearest car of the traffic.
constexpr int kRecklessDrives = 6;
constexpr int kRecklessDrivesInTraffic = 2;
/// A drive along the solution asks for the way once in so many frames, as a player unsure of it does.
constexpr int kAskTheWayEvery = 1200;
/// At the main menu, once in so many actions, a level with traffic is started straight away, as though the
/// career had come so far; the traffic comes only from the second pack on.
constexpr int kTrafficLevelEvery = 60;
constexpr int kFirstTrafficLevel = 12;
constexpr int kLongestRecklessDrive = 60 * 60;
/// Within this slope of straight ahead, a drive at the traffic leaves the wheel alone.
constexpr float kRamDeadAngle = 0.1f;
/// Below this speed, in metres a second, for so many frames, a drive at the traffic is stuck; it then backs
/// away for so many.
constexpr float kStuckSpeed = 0.5f;
constexpr int kStuckFrames = 30;
constexpr int kReverseFrames = 60;
/// How long a drive may go on; most levels are won far sooner.
constexpr int kLongestDrive = 4 * 60 * 60;
/// How often other input is mixed into a drive: once in so many frames, or never.
constexpr std::array<int, 4> kMixedInputEvery = {0, 900, 300, 90};
/// What a player taps to leave whatever is in the way, in this order. A free prize pick is left only once a
/// card has been picked.
constexpr std::array<const char*, 14> kWaysOut = {"Close",   "Cancel", "Not now",  "No",      "Later",
                                                  "Menu",    "OK",     "Continue", "Skip",    "Done",
                                                  "Decline", "Back",   "Free",     "CardBack"};

/// The last actions, kept where a crash handler can still print them.
std::deque<std::string> recentActions;
std::uint64_t runSeed = 0;
std::int64_t runFrame = 0;
/// Only while the game runs: a sanitizer's report at exit comes after the list is gone.
bool crashReportArmed = false;

void PrintRecentActions() {
    if (!crashReportArmed) return;
    std::fprintf(stderr, "monkey: seed %llu, frame %lld; the last actions were:\n",
                 static_cast<unsigned long long>(runSeed), static_cast<long long>(runFrame));
    for (const std::string& action : recentActions) std::fprintf(stderr, "  %s\n", action.c_str());
    std::fflush(stderr);
}

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void OnCrashSignal(int signal) {
    PrintRecentActions();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

/// The sanitizers catch the signals themselves.
void InstallCrashReport() {
    crashReportArmed = true;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintRecentActions);
#else
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnCrashSignal);
#endif
}

std::string DescribeModal(const host::Modal& modal) {
    return engine::GetTypeName(typeid(modal));
}

/// The start of the first line, cut between characters, with its numbers left out so that a counter's
/// changes do not make another title.
std::string GetTitle(const std::string& text) {
    std::size_t length = std::min({text.find('\n'), kTitleLength, text.size()});
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    std::string title = text.substr(0, length);
    std::ranges::replace_if(
        title, [](char each) { return each >= '0' && each <= '9'; }, '#');
    return title;
}

host::Modal* GetTopModal() {
    return host::Host::Instance ? host::Host::Instance->GetModals().GetTop() : nullptr;
}

MenuScene* GetMenu() {
    return dynamic_cast<MenuScene*>(EngineServices::SceneManager->GetCurrent().get());
}

LevelSceneBase* GetLevelScene() {
    return dynamic_cast<LevelSceneBase*>(EngineServices::SceneManager->GetCurrent().get());
}

/// Whether the level takes the controls now, with nothing in front of it.
bool IsDriving(const LevelPlayState& run) {
    return run.GetState() == RunState::Running && !run.IsPaused() && !GetTopModal() &&
           EngineServices::UiHost->GetInputRoot() == EngineServices::UiHost->GetTopLayer();
}

/// The number of the level in play, as the level sources count: races follow the career.
int GetSourceLevel(const LevelSceneBase& scene) {
    if (dynamic_cast<const LevelSceneB*>(&scene))
        return levelgen::kCareerLevelCount + LevelRunManager::Instance->GetLevelNumber();
    return GameManager::Instance->GetCurrentLevel();
}

/// Sends random input at the whole game and watches what it does.
class Monkey {
public:
    Monkey(Driver& driver, const MonkeyOptions& options)
        : driver_(driver), player_(driver), options_(options), random_(options.driver.seed) {}

    void Run() {
        // From any thread; the frame watcher reports it.
        assertionSink_ = AddLogSink([this](LogLevel, std::string_view line) {
            if (!line.starts_with(kFailedAssertion)) return;
            const std::lock_guard lock(assertionMutex_);
            if (failedAssertion_.empty()) failedAssertion_ = line;
        });
        // Every frame, so that what shows only for a moment is counted too.
        driver_.SetFrameWatcher([this] {
            CheckAssertions();
            CheckBalances();
            Observe();
        });
        player_.StartToMenu();
        std::int64_t nextCheck = options_.checkEvery;
        std::int64_t nextDraw = kDrawEvery;
        while (driver_.GetFrameCount() < options_.frames) {
            if (!DriveOn()) Act();
            runFrame = driver_.GetFrameCount();
            if (driver_.GetGame().IsExitRequested()) {
                Remember("the game closed; it starts again");
                EndDrive();
                driver_.Restart();
                player_.StartToMenu();
            }
            if (runFrame >= nextDraw) {
                driver_.Draw();
                nextDraw = runFrame + kDrawEvery;
            }
            // A level that is being driven is checked once the drive is over.
            if (runFrame >= nextCheck && !drive_) {
                CheckSave();
                ReturnToMainMenu();
                nextCheck = driver_.GetFrameCount() + options_.checkEvery;
            }
        }
        FinalCheck();
    }

    void PrintReached() const {
        std::cout << "reached:\n";
        for (const auto& [what, count] : reached_) std::cout << fmt::format("  {:6} {}\n", count, what);
        // Failures that the game survived, but that a player should never see.
        for (const std::string& error : errors_) std::cout << "error alert at " << error << '\n';
    }

private:
    void Remember(std::string action) {
        if (recentActions.size() == kRememberedActions) recentActions.pop_front();
        runFrame = driver_.GetFrameCount();
        recentActions.push_back(fmt::format("{:>8} {}", runFrame, action));
    }

    // --- driving along a level's solution ---

    /// A level in play, driven by the autopilot, with other input mixed in now and then.
    struct Drive {
        const LevelSceneBase* scene = nullptr;
        const LevelPlayState* run = nullptr;
        /// None for a reckless drive, which holds the pedal and the wheel at random and so loses lives.
        std::unique_ptr<Autopilot> pilot;
        std::int64_t until = 0;
        int mixEvery = 0;
        int lastStep = 0;
        int holdLeft = 0;
        /// A reckless drive that steers at the traffic.
        bool ram = false;
        bool controller = false;
        int stuckFor = 0;
        int reverseLeft = 0;
    };

    /// Steps the level along its solution and true, or false when it is the monkey's turn.
    bool DriveOn() {
        LevelSceneBase* scene = GetLevelScene();
        LevelPlayState* run = scene ? scene->GetPlayState() : nullptr;
        if (drive_ &&
            (scene != drive_->scene || run != drive_->run || run->GetStepCount() < drive_->lastStep ||
             run->GetState() > RunState::Running || driver_.GetFrameCount() >= drive_->until)) {
            Remember(fmt::format("the drive ends: {}", !run ? "the level was left"
                                                       : run->GetState() == RunState::Finished ? "won"
                                                       : run->GetState() == RunState::Lost     ? "lost"
                                                                                               : "let go"));
            EndDrive();
        }
        // Each run is offered to the autopilot once, near its start. A retry starts the count again.
        const int steps = run ? run->GetStepCount() : 0;
        const bool unseen = run != offeredRun_ || steps < offeredStep_;
        offeredRun_ = run;
        offeredStep_ = steps;
        if (!drive_ && unseen && run && steps < kLatestTakeOver && run->GetStageIndex() == 0 &&
            run->GetState() <= RunState::Running && run->GetCurrentCar() && random_.Next(8) < kDrivenRuns)
            StartDrive(*scene, *run);
        if (!drive_) return false;
        if (!IsDriving(*run)) {
            // Until it first takes the controls, as through a race's countdown, a driver mostly just waits.
            if (drive_->lastStep > 0 || random_.Next(kWaitsForTheStart) == 0) return false;
            driver_.Advance();
            return true;
        }
        if (drive_->mixEvery > 0 && random_.Next(drive_->mixEvery) == 0) return false;
        if (drive_->pilot && random_.Next(kAskTheWayEvery) == 0) {
            AskTheWay();
        } else {
            drive_->pilot ? drive_->pilot->Step() : DriveRecklessly();
        }
        drive_->lastStep = run->GetStepCount();
        return true;
    }

    void DriveRecklessly() {
        if (drive_->ram && SteerAtTraffic()) return driver_.Advance();
        if (--drive_->holdLeft <= 0) {
            const bool back = random_.Next(4) == 0;
            const int wheel = random_.Next(3);
            drive_->holdLeft = random_.Next(20, 120);
            InputHub& input = driver_.GetInput();
            input.SendKey(Keys::Up, !back);
            input.SendKey(Keys::Down, back);
            input.SendKey(Keys::Left, wheel == 1);
            input.SendKey(Keys::Right, wheel == 2);
        }
        driver_.Advance();
    }

    /// Asks for the way as the hands on the controls would: the action button on the screen, or the
    /// controller's Y. Each time costs one of the level's uses of it.
    void AskTheWay() {
        if (const UiElementPtr button = FindOnTop("ActionButton")) {
            Remember("ask the way with the action button");
            return driver_.Tap(*button);
        }
        if (!drive_->controller) return driver_.Advance();
        Remember("ask the way with the controller's Y");
        for (const bool down : {true, false}) {
            driver_.GetInput().SendButton(Buttons::Y, down);
            driver_.Advance();
        }
    }

    /// Holds the pedal and turns the wheel towards the nearest car of the traffic; false when there is none.
    bool SteerAtTraffic() {
        const CarController* car = drive_->run->GetCurrentCar();
        const TrafficManager* traffic = drive_->run->GetTraffic();
        if (!car || !traffic || traffic->GetActiveCars().empty()) return false;
        const Vector2 at = car->GetBodyPosition();
        std::optional<Vector2> nearest;
        for (const EntityPtr& entity : traffic->GetActiveCars()) {
            const CarController* other = entity->Get<CarController>();
            if (!other) continue;
            const Vector2 each = other->GetBodyPosition();
            if (!nearest || Vector2::DistanceSquared(each, at) < Vector2::DistanceSquared(*nearest, at))
                nearest = each;
        }
        if (!nearest) return false;
        // Where it is, seen from the driver's seat: ahead along the heading, and to the right across it.
        const Vector2 gap = *nearest - at;
        const float heading = car->GetHeading();
        const float right = -gap.x * std::sin(heading) + gap.y * std::cos(heading);
        const float ahead = gap.x * std::cos(heading) + gap.y * std::sin(heading);
        const bool straight = ahead > 0 && std::abs(right) < kRamDeadAngle * ahead;
        // Against a wall, it backs away for a moment, with the wheel the other way.
        drive_->stuckFor = std::abs(car->GetForwardSpeed()) < kStuckSpeed ? drive_->stuckFor + 1 : 0;
        if (drive_->stuckFor > kStuckFrames) drive_->reverseLeft = kReverseFrames;
        const bool back = drive_->reverseLeft-- > 0;
        InputHub& input = driver_.GetInput();
        input.SendKey(Keys::Up, !back);
        input.SendKey(Keys::Down, back);
        input.SendKey(Keys::Left, !straight && (right < 0) != back);
        input.SendKey(Keys::Right, !straight && (right >= 0) != back);
        return true;
    }

    void EndDrive() {
        if (drive_ && !drive_->pilot) {
            for (const Keys key : {Keys::Up, Keys::Down, Keys::Left, Keys::Right})
                driver_.GetInput().SendKey(key, false);
        }
        drive_.reset();
    }

    void StartDrive(LevelSceneBase& scene, LevelPlayState& run) {
        const int level = GetSourceLevel(scene);
        if (level < 1 || level > levelgen::kLevelCount) return;
        // Mostly to the end; sometimes only a stretch, for the monkey to carry on from.
        const int frames = random_.Next(4) == 0 ? random_.Next(60, 1800) : kLongestDrive;
        const int mixEvery = kMixedInputEvery[random_.Next(static_cast<int>(kMixedInputEvery.size()))];
        const std::string mixed = mixEvery > 0 ? fmt::format("once in {} frames", mixEvery) : "never";
        const bool traffic = Autopilot::GetWorkshop().GetLayout(level).trafficSeconds > 0;
        if (random_.Next(traffic ? kRecklessDrivesInTraffic : kRecklessDrives) == 0) {
            const int reckless = std::min(frames, kLongestRecklessDrive);
            const bool ram = traffic && random_.Next(4) != 0;
            Remember(fmt::format("drive level {} recklessly{} for {} frames, other input {}", level,
                                 ram ? " into the traffic" : "", reckless, mixed));
            drive_.emplace(Drive{.scene = &scene,
                                 .run = &run,
                                 .until = driver_.GetFrameCount() + reckless,
                                 .mixEvery = mixEvery,
                                 .ram = ram});
            return;
        }
        const auto hands = random_.Next(2) == 0 ? Autopilot::Hands::Controller : Autopilot::Hands::Keys;
        Remember(fmt::format("drive level {} along its solution with the {} for {} frames, other input {}",
                             level, hands == Autopilot::Hands::Keys ? "keys" : "controller", frames, mixed));
        // Made beforehand: clang 16's analyser takes one made inside the initialiser below for a leak.
        auto pilot = std::make_unique<Autopilot>(driver_, run, level, hands);
        drive_.emplace(Drive{.scene = &scene,
                             .run = &run,
                             .pilot = std::move(pilot),
                             .until = driver_.GetFrameCount() + frames,
                             .mixEvery = mixEvery,
                             .controller = hands == Autopilot::Hands::Controller});
    }

    // --- the actions ---

    void Act() {
        if (IsAtMainMenu() && random_.Next(kTrafficLevelEvery) == 0) return StartTrafficLevel();
        const int roll = random_.Next(1000);
        if (roll < 180) return TapWayIn();
        if (roll < 380) return TapElement();
        if (roll < 470) return TapAnywhere();
        if (roll < 540) return Drag();
        if (roll < 700) return PressKey();
        if (roll < 780) return PressButton();
        if (roll < 830) return Scroll();
        if (roll < 960) return Wait();
        if (roll < 972) return LoseFocus();
        if (roll < 980) return Resize();
        if (roll < 990) return JumpCalendar();
        return Fault();
    }

    void StartTrafficLevel() {
        for (int tries = 0; tries < kMostTries; ++tries) {
            const int level = random_.Next(kFirstTrafficLevel, levelgen::kCareerLevelCount + 1);
            if (Autopilot::GetWorkshop().GetLayout(level).trafficSeconds <= 0) continue;
            Remember(fmt::format("start level {}, which has traffic", level));
            StartLevel(driver_, level);
            return driver_.Advance();
        }
        Wait();
    }

    Vector2 RandomPoint() {
        return {random_.NextFloat(0, static_cast<float>(ScreenMetrics::VirtualWidth)),
                random_.NextFloat(0, static_cast<float>(ScreenMetrics::VirtualHeight))};
    }

    /// Among what takes input now, controls mostly.
    void TapElement() {
        if (host::Modal* modal = GetTopModal()) {
            std::vector<host::View*> controls;
            for (host::View* view : modal->ListVisible()) {
                if (view->IsControl() && view->IsEnabled()) controls.push_back(view);
            }
            if (controls.empty()) return TapAnywhere();
            host::View& chosen = *controls[random_.Next(static_cast<int>(controls.size()))];
            Remember(fmt::format("tap \"{}\" on {}", chosen.GetText(), DescribeModal(*modal)));
            return driver_.Tap(chosen.GetScreenFrame().GetCentre());
        }
        UiElement* root = EngineServices::UiHost->GetInputRoot();
        if (!root) return Wait();
        const bool controlsOnly = random_.Next(10) < 8;
        const auto found = FindAll(*root, [controlsOnly](const UiElement& each) {
            return each.IsEnabled() && (!controlsOnly || dynamic_cast<const ClickableControl*>(&each));
        });
        if (found.empty()) return TapAnywhere();
        const UiElement& chosen = *found[random_.Next(static_cast<int>(found.size()))];
        Remember(fmt::format("tap {} #{} \"{}\"", chosen.GetTypeName(), chosen.GetName(),
                             chosen.GetDisplayedText()));
        driver_.Tap(chosen);
    }

    /// What leads on: to play, the next level, the races, a car. Otherwise any control.
    void TapWayIn() {
        UiElement* root = EngineServices::UiHost->GetInputRoot();
        if (GetTopModal() || !root) return TapElement();
        std::vector<std::string> words;
        for (const char* english : kWaysIn) words.insert(words.end(), {english, Translate(english)});
        // On the list of levels, the first that is not yet won.
        const LevelProgress& progress = GameManager::Instance->GetLevelProgress();
        for (int level = 1; level <= levelgen::kCareerLevelCount; ++level) {
            if (progress.IsCompleted(level)) continue;
            words.push_back(fmt::format("Level{}", level));
            break;
        }
        // And the packs still locked, further down that list, and the stakes of a race.
        const auto ways = FindAll(*root, [&words](const UiElement& each) {
            return dynamic_cast<const ClickableControl*>(&each) &&
                   (std::ranges::find(words, each.GetName()) != words.end() ||
                    std::ranges::find(words, each.GetDisplayedText()) != words.end() ||
                    std::ranges::any_of(kWaysInByPrefix, [&each](const char* prefix) {
                        return each.GetName().starts_with(prefix);
                    }));
        });
        std::vector<const UiElement*> open;
        for (const UiElementPtr& way : ways) {
            if (way->IsEnabled()) open.push_back(way.get());
        }
        if (ways.empty()) return TapElement();
        // A way in that is not open yet, as a race's Start before its opponent is found, is waited for.
        if (open.empty()) {
            const int frames = random_.Next(30, 180);
            Remember(
                fmt::format("wait {} frames for the way in #{} to open", frames, ways.front()->GetName()));
            return driver_.Advance(frames);
        }
        const UiElement& chosen = *open[random_.Next(static_cast<int>(open.size()))];
        Remember(fmt::format("tap the way in {} #{} \"{}\"", chosen.GetTypeName(), chosen.GetName(),
                             chosen.GetDisplayedText()));
        // A row that its list cannot bring into view is out of reach.
        if (!player_.TryScrollTo(chosen)) return Remember("it cannot be scrolled to");
        driver_.Tap(chosen);
    }

    void TapAnywhere() {
        const Vector2 point = RandomPoint();
        Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
        driver_.Tap(point);
    }

    void Drag() {
        const Vector2 from = RandomPoint();
        const Vector2 to = RandomPoint();
        const int frames = random_.Next(1, 40);
        Remember(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f} over {} frames", from.x, from.y, to.x, to.y,
                             frames));
        driver_.Drag(from, to, frames);
    }

    template <class Value, std::size_t size>
    const Named<Value>& Pick(const std::array<Named<Value>, size>& table) {
        return table[random_.Next(static_cast<int>(size))];
    }

    void PressKey() {
        auto [name, key] = Pick(kKeys);
        std::string letter;
        if (random_.Next(4) == 0) {
            letter = static_cast<char>('A' + random_.Next(26));
            // P is the pause key, never a letter.
            key = letter == "P" ? Keys::Pause : static_cast<Keys>(letter[0]);
            name = letter.c_str();
        }
        // Held long enough, arrows and letters steer a car.
        const int frames = random_.Next(1, random_.Next(4) == 0 ? 120 : 8);
        const bool shifted = random_.Next(8) == 0;
        Remember(fmt::format("key {}{} held {} frames", shifted ? "Shift+" : "", name, frames));
        if (shifted) driver_.GetInput().SendKey(Keys::LeftShift, true);
        driver_.GetInput().SendKey(key, true);
        driver_.Advance(frames);
        driver_.GetInput().SendKey(key, false);
        if (shifted) driver_.GetInput().SendKey(Keys::LeftShift, false);
        driver_.Advance();
    }

    void PressButton() {
        const auto& [name, button] = Pick(kButtons);
        const int frames = random_.Next(1, 20);
        Remember(fmt::format("button {} held {} frames", name, frames));
        driver_.GetInput().SendGamePadConnected(true);
        driver_.GetInput().SendButton(button, true);
        driver_.Advance(frames);
        driver_.GetInput().SendButton(button, false);
        driver_.Advance();
    }

    void Scroll() {
        const float notches = static_cast<float>(random_.Next(-5, 6));
        const Vector2 point = RandomPoint();
        Remember(fmt::format("wheel {} at {:.0f},{:.0f}", notches, point.x, point.y));
        driver_.GetInput().SendMouseMove(driver_.ToPixels(point));
        driver_.GetInput().SendWheel(notches);
        driver_.Advance();
    }

    void Wait() {
        const int frames = random_.Next(1, random_.Next(5) == 0 ? 300 : 30);
        Remember(fmt::format("wait {} frames", frames));
        driver_.Advance(frames);
    }

    void LoseFocus() {
        const int frames = random_.Next(1, 200);
        Remember(fmt::format("focus lost for {} frames", frames));
        driver_.SetFocus(false);
        driver_.Advance(frames);
        driver_.SetFocus(true);
        driver_.Advance();
    }

    void Resize() {
        const Point size = kWindowSizes[random_.Next(static_cast<int>(kWindowSizes.size()))];
        Remember(fmt::format("window resized to {}x{}", size.x, size.y));
        GamePlatform::Instance->GetWindow().Resize(size);
        driver_.Draw();
        driver_.Advance();
    }

    void JumpCalendar() {
        const int kind = random_.Next(3);
        const int amount = random_.Next(1, kind == 2 ? 3 : 30);
        const TimeSpan jump = kind == 0   ? TimeSpan::FromHours(amount)
                              : kind == 1 ? TimeSpan::FromDays(amount)
                                          : TimeSpan::FromDays(30.0 * amount);
        Remember(fmt::format("calendar on by {} {}", amount,
                             kind == 0   ? "hours"
                             : kind == 1 ? "days"
                                         : "months"));
        driver_.GetCalendar().Advance(jump);
        driver_.Advance();
    }

    void Fault() {
        const std::vector<std::string> hosts = driver_.GetLocalServices().GetHostNames();
        if (hosts.empty()) return Wait();
        const std::string& host = hosts[random_.Next(static_cast<int>(hosts.size()))];
        const auto& [name, fault] = Pick(kFaults);
        Remember(fmt::format("fault {} {}", host, name));
        driver_.GetLocalServices().SetFault(fault, host);
        driver_.Advance();
    }

    // --- what is watched ---

    /// False when it is still what was seen last.
    bool Count(std::string what) {
        if (what == last_) return false;
        ++reached_[what];
        last_ = std::move(what);
        return true;
    }

    /// Counts each screen, popup and host view once each time it comes up.
    void Observe() {
        if (host::Modal* modal = GetTopModal()) {
            const std::string text = host::ReadTopModal();
            const std::string title = GetTitle(text);
            if (Count("host " + DescribeModal(*modal) + ": " + title) &&
                text.starts_with(Translate("Something went wrong.")))
                errors_.push_back(fmt::format("frame {}: {}", driver_.GetFrameCount(), text));
            return;
        }
        const std::string scene = driver_.GetSceneKey();
        UiElement* root = EngineServices::UiHost->GetInputRoot();
        if (root && root != EngineServices::UiHost->GetTopLayer()) {
            return (void)Count("popup " + root->GetTypeName() +
                               (root->GetName().empty() ? "" : " #" + root->GetName()));
        }
        // The crash overlay and a race's results stand in the level without taking the input.
        for (const char* overlay : {"LevelOverlayScreen", "RaceResultPanel"}) {
            if (Find(overlay)) return (void)Count(fmt::format("overlay {}", overlay));
        }
        const MenuScene* menu = GetMenu();
        const NavigableScreen* screen = menu ? menu->GetCurrentScreen() : nullptr;
        Count(screen ? "screen " + screen->GetName() : "scene " + scene);
    }

    void CheckAssertions() {
        const std::lock_guard lock(assertionMutex_);
        if (!failedAssertion_.empty()) throw MonkeyFailure(std::exchange(failedAssertion_, {}));
    }

    void CheckBalances() const {
        if (!Wallet::Instance) return;
        const int coins = Wallet::Instance->GetPrimary();
        const int gems = Wallet::Instance->GetSecondary();
        if (coins < 0 || gems < 0)
            throw MonkeyFailure(fmt::format("a negative balance: {} coins, {} gems", coins, gems));
    }

    static bool IsAtMainMenu() {
        const MenuScene* menu = GetMenu();
        const NavigableScreen* screen = menu ? menu->GetCurrentScreen() : nullptr;
        return screen && screen->GetName() == ScreenNames::kMainMenu && !GetTopModal() &&
               EngineServices::UiHost->GetInputRoot() == EngineServices::UiHost->GetTopLayer();
    }

    /// Leaves with what a player would use, and fails when nothing leads to the main menu.
    void ReturnToMainMenu() {
        Remember("the way back to the main menu is tried");
        EndDrive();
        for (int step = 0; step < kMostWaysBack; ++step) {
            if (driver_.AdvanceUntil(IsAtMainMenu, TimeSpan::FromSeconds(1.5))) return;
            if (step % 4 == 3 || !TakeWayOut()) driver_.PressKey(step % 3 == 2 ? Keys::Back : Keys::Escape);
        }
        throw MonkeyFailure(
            fmt::format("there is no way back to the main menu from:\n{}{}", DumpUi(), host::ReadTopModal()));
    }

    /// The "OK" of the action button's badge flies the camera to a coin and back: it leads nowhere.
    static bool IsOnActionButton(const std::string& text) {
        const UiElementPtr found = FindOnTop(text);
        for (const UiElement* each = found.get(); each; each = each->GetParent()) {
            if (each->GetName() == "ActionButton") return true;
        }
        return false;
    }

    bool TakeWayOut() {
        // Giving up the level is the way to the menu; other questions are declined.
        const UiElement* root = EngineServices::UiHost->GetInputRoot();
        if (root && root->GetName() == "MenuQuestion" && Player::CanUse(Translate("Yes"))) {
            Remember("way back: give up the level");
            driver_.Tap(Translate("Yes"));
            return true;
        }
        // By name, or by the words in the language chosen.
        for (const char* english : kWaysOut) {
            for (const std::string& text : {std::string(english), Translate(english)}) {
                if (!Player::CanUse(text) || IsOnActionButton(text)) continue;
                Remember(fmt::format("way back: tap \"{}\"", text));
                driver_.Tap(text);
                return true;
            }
        }
        return false;
    }

    /// The file the game wrote last must read with the game's own loader.
    static void CheckSave() {
        if (!std::filesystem::exists(PrivateStore::GetPath(SaveFile::kMain))) return;
        JsonFileStore store(SaveFile::kMain);
        if (!store.Load()) throw MonkeyFailure("the save file does not load");
    }

    /// After a restart the game must come back with the balances it had.
    void FinalCheck() {
        ReturnToMainMenu();
        const int coins = Wallet::Instance->GetPrimary();
        const int gems = Wallet::Instance->GetSecondary();
        Remember("the game closes and starts again");
        driver_.Restart();
        CheckSave();
        if (!std::filesystem::exists(PrivateStore::GetPath(SaveFile::kMain)))
            throw MonkeyFailure("the game left no save file");
        player_.StartToMenu();
        if (Wallet::Instance->GetPrimary() != coins || Wallet::Instance->GetSecondary() != gems) {
            throw MonkeyFailure(
                fmt::format("after a restart the balances are {} coins and {} gems, not {} and {}",
                            Wallet::Instance->GetPrimary(), Wallet::Instance->GetSecondary(), coins, gems));
        }
    }

    Driver& driver_;
    Player player_;
    const MonkeyOptions& options_;
    RandomSource random_;
    std::map<std::string, int> reached_;
    std::string last_;
    std::vector<std::string> errors_;
    std::optional<Drive> drive_;
    /// The run last seen, and its steps then.
    const LevelPlayState* offeredRun_ = nullptr;
    int offeredStep_ = 0;
    std::mutex assertionMutex_;
    std::string failedAssertion_;
    Subscription assertionSink_;
};

int RunMonkey(const MonkeyOptions& options) {
    runSeed = options.driver.seed;
    InstallCrashReport();
    std::unique_ptr<Monkey> monkey;
    try {
        Driver driver(options.driver);
        monkey = std::make_unique<Monkey>(driver, options);
        monkey->Run();
        monkey->PrintReached();
        std::cout << fmt::format("monkey: {} frames, seed {}, passed\n", driver.GetFrameCount(),
                                 options.driver.seed);
        crashReportArmed = false;
        return EXIT_SUCCESS;
    } catch (...) {
        if (monkey) monkey->PrintReached();
        std::cerr << "monkey: failed: " << base::DescribeFailure(std::current_exception()) << '\n';
        PrintRecentActions();
        crashReportArmed = false;
        return EXIT_FAILURE;
    }
}

Verb::Action SetUp(CLI::App& command) {
    const auto options = std::make_shared<MonkeyOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("--frames", options->frames, "How many frames to play");
    command.add_option("--check-every", options->checkEvery,
                       "Frames between checks of the save and of the way back to the main menu");
    return [options] { return RunMonkey(*options); };
}

const Verb kVerb("monkey", "Send random input at the whole game, and fail on a state it must never reach",
                 SetUp);

}  // namespace
}  // namespace playtest
