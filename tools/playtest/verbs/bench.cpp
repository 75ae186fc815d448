// Measures the game's figures on the real GL context and prints one "name value" line for each.

#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/calendar.hpp"
#include "base/files.hpp"
#include "bench/allocation_counter.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/settings.hpp"
#include "game/level/menu/paged_scene.hpp"
#include "game/level/run/level_play_state.hpp"
#include "playtest/driver/autopilot.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/start_level.hpp"
#include "playtest/driver/ui_query.hpp"
#include "playtest/verb.hpp"

extern char** environ;

namespace playtest {
namespace {

constexpr int kFloorFrames = 120;
constexpr int kWarmUpFrames = 30;
constexpr int kLevelFrames = 900;
constexpr int kMenuSettleFrames = 10;
constexpr int kMenuFrames = 10;
constexpr int kLevelLoads = 100;
/// The loads between which the growth of memory is measured, counted from one.
constexpr int kGrowthFrom = 10;
constexpr int kGrowthTo = 100;
/// A level that stands still for longer is showing a hint, which has to be closed.
constexpr TimeSpan kLongestCameraMove = TimeSpan::FromSeconds(8);

struct Limit {
    const char* name;
    double most;
};

constexpr Limit kLimits[] = {
    {"level_frame_ratio", 2.5}, {"menu_frame_ratio", 2.5}, {"frame_p99_ratio", 2},  {"update_share", 0.01},
    {"draw_calls", 30},         {"frame_allocations", 0},  {"level_load_ms", 300},  {"first_frame_ms", 500},
    {"peak_rss_mb", 250},       {"rss_growth_mb", 5},      {"peak_rss_mb_ja", 250},
};

/// Japanese stands for the four languages that load the larger font set, whose pages cost the most.
constexpr const char* kLargeFontsLanguage = "ja";

struct BenchOptions {
    DriverOptions driver;
    std::filesystem::path game;
    int level = 0;
    std::string language;
    /// Only the peak memory, over the same way through the game, for a figure in another language.
    bool memoryOnly = false;
    /// Only the menu screens, each with its own ratio.
    bool menusOnly = false;
    /// Only the figures of driving the level.
    bool levelOnly = false;
    /// Draws without the device's shortcuts, to measure what they buy.
    bool withoutShortcuts = false;
};

/// The value at that share of the sorted values, 0.5 for the median.
template <typename T>
T GetPercentile(std::vector<T> values, double share) {
    if (values.empty()) throw std::runtime_error("nothing was measured");
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[index];
}

double ToMilliseconds(TimeSpan time) {
    return time.GetTotalMilliseconds();
}

/// A line of /proc/self/status, such as VmHWM, in megabytes.
double ReadStatusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024;  // given in kB
    }
    throw std::runtime_error(fmt::format("/proc/self/status has no {}", key));
}

void Print(std::string_view name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
    std::fflush(stdout);
}

/// Times frames that draw one textured quad over the whole back buffer and wait for it.
class Floor {
public:
    explicit Floor(GraphicsDevice& device)
        : device_(device), texture_(device, MakePicture()), batch_(device) {}

    double MeasureFrame() {
        // The floor measures the machine, so the device's shortcuts stay out of it.
        const DrawingShortcuts shortcuts = device_.GetShortcuts();
        device_.SetShortcuts(DrawingShortcuts::None());
        const Stopwatch stopwatch;
        device_.BeginFrame();
        batch_.Begin();
        batch_.Draw(texture_, Rectangle{0, 0, device_.GetBackBufferWidth(), device_.GetBackBufferHeight()});
        batch_.End();
        device_.Finish();
        const double milliseconds = ToMilliseconds(stopwatch.GetElapsed());
        device_.SetShortcuts(shortcuts);
        return milliseconds;
    }

    /// The median of so many frames, after a few to warm up.
    double MeasureMedian(int frames) {
        for (int frame = 0; frame < kWarmUpFrames; ++frame) MeasureFrame();
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(std::max(frames, 0)));
        for (int frame = 0; frame < frames; ++frame) times.push_back(MeasureFrame());
        return GetPercentile(times, 0.5);
    }

private:
    static Image MakePicture() {
        constexpr int kSide = 256;
        Image image(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                image.At(x, y) = Color(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255);
            }
        }
        return image;
    }

    GraphicsDevice& device_;
    const Texture2D texture_;
    SpriteBatch batch_;
};

/// Frames of the game over floor frames drawn between them, so that other work on the machine weighs on
/// both alike.
struct Ratio {
    std::vector<double> frames;
    std::vector<double> floors;

    void Add(double frameMs, Floor& floor) {
        frames.push_back(frameMs);
        floors.push_back(floor.MeasureFrame());
    }
    double GetMedian() const { return GetPercentile(frames, 0.5) / GetPercentile(floors, 0.5); }
};

/// The career level with traffic that has the most cars and props, unless one is named.
int ChooseBusiestLevel(int named) {
    if (named > 0) return named;
    int busiest = 1;
    std::size_t most = 0;
    for (int level = 1; level <= levelgen::kCareerLevelCount; ++level) {
        const levelgen::Layout layout = Autopilot::GetWorkshop().GetLayout(level);
        if (layout.trafficSeconds <= 0) continue;
        const std::size_t objects = layout.vehicles.size() + layout.obstacles.size();
        if (objects > most) {
            most = objects;
            busiest = level;
        }
    }
    return busiest;
}

struct LevelFigures {
    double medianRatio;
    double p99Ms;
    double medianMs;
    double updateMs;
    double drawCalls;
    double allocations;
};

LevelFigures MeasureLevel(Driver& driver, Floor& floor, int level) {
    LevelScene& scene = StartLevel(driver, level);
    LevelPlayState& run = *scene.GetPlayState();
    Autopilot autopilot(driver, run, level);
    Ratio ratio;
    std::vector<double> updates;
    std::vector<int> drawCalls;
    std::vector<std::int64_t> allocations;
    TimeSpan paused;
    for (int frame = 0; frame < kWarmUpFrames + kLevelFrames && run.GetState() == RunState::Running;
         ++frame) {
        paused = run.IsPaused() ? paused + kFixedStep : TimeSpan::Zero();
        if (paused > kLongestCameraMove) scene.Resume();
        autopilot.Steer();
        const bench::AllocationCounter counter;
        const Driver::FrameTiming timing = driver.AdvanceDrawn();
        const std::int64_t allocated = counter.GetCount();
        if (frame < kWarmUpFrames) continue;
        ratio.Add(ToMilliseconds(timing.update + timing.draw), floor);
        updates.push_back(ToMilliseconds(timing.update));
        drawCalls.push_back(timing.drawCalls);
        allocations.push_back(allocated);
    }
    fmt::print("level_frames {}\n", ratio.frames.size());
    return {.medianRatio = ratio.GetMedian(),
            .p99Ms = GetPercentile(ratio.frames, 0.99),
            .medianMs = GetPercentile(ratio.frames, 0.5),
            .updateMs = GetPercentile(updates, 0.5),
            .drawCalls = static_cast<double>(GetPercentile(drawCalls, 0.5)),
            .allocations = static_cast<double>(GetPercentile(allocations, 0.5))};
}

/// The median frame of the screen on show, once it has settled, over the floor.
double MeasureScreen(Driver& driver, Floor& floor) {
    driver.Advance(kMenuSettleFrames);
    Ratio ratio;
    for (int frame = 0; frame < kMenuFrames; ++frame) {
        const Driver::FrameTiming timing = driver.AdvanceDrawn();
        ratio.Add(ToMilliseconds(timing.update + timing.draw), floor);
    }
    return ratio.GetMedian();
}

struct MenuFigures {
    double slowestRatio;
    std::string slowestName;
};

/// Every menu screen of the gallery, which holds them all at once; each one's ratio is printed if asked.
MenuFigures MeasureGallery(Driver& driver, Floor& floor, bool printEach) {
    const std::shared_ptr<PagedScene> gallery = OpenGallery(driver);
    MenuFigures figures{0, {}};
    for (int page = 1; page <= gallery->GetPageCount(); ++page, gallery->NextPage()) {
        const double median = MeasureScreen(driver, floor);
        if (printEach) fmt::print("menu_screen_ratio {} {:.3f}\n", gallery->GetPage().GetName(), median);
        if (median > figures.slowestRatio) figures = {median, gallery->GetPage().GetName()};
    }
    fmt::print("menu_screens {}\n", gallery->GetPageCount() + 1);
    return figures;
}

struct LoadFigures {
    double slowestMs;
    int slowestLevel;
    double growthMb;
};

/// Loads career levels from every pack in turn, each up to its first finished frame.
LoadFigures MeasureLoads(Driver& driver) {
    LoadFigures figures{0, 0, 0};
    double rssFrom = 0;
    for (int load = 1; load <= kLevelLoads; ++load) {
        const int level = 1 + ((load - 1) * 3) % levelgen::kCareerLevelCount;
        const Stopwatch stopwatch;
        StartLevel(driver, level);
        driver.AdvanceDrawn();
        const double ms = ToMilliseconds(stopwatch.GetElapsed());
        if (ms > figures.slowestMs) figures = {ms, level, 0};
        if (load == kGrowthFrom) rssFrom = ReadStatusMegabytes("VmRSS");
        if (load == kGrowthTo) figures.growthMb = ReadStatusMegabytes("VmRSS") - rssFrom;
    }
    return figures;
}

struct StartFigures {
    double firstFrameMs;
    double peakRssMb;
};

/// Starts the game itself on a fresh data folder and times it from the start of its process to the line that
/// says its first frame is shown.
StartFigures MeasureStart(const std::filesystem::path& game) {
    const std::filesystem::path folder = CreateTemporaryFolder("bench-start");
    const std::string dataDir = folder.string();
    std::vector<std::string> arguments = {game.string(), "--quit-after-first-frame", "--data-dir", dataDir};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const Stopwatch stopwatch;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error(fmt::format("cannot start {}", game.string()));
    }

    std::string said;
    double firstFrameMs = -1;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
        if (firstFrameMs < 0 && said.find("first frame\n") != std::string::npos)
            firstFrameMs = ToMilliseconds(stopwatch.GetElapsed());
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (firstFrameMs < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} did not show a first frame and quit", game.string()));
    return {firstFrameMs, static_cast<double>(usage.ru_maxrss) / 1024};
}

/// The peak memory of this program run again with `--memory-only` in that language, or a negative number
/// when it fails.
double MeasurePeakIn(const std::string& language, const BenchOptions& options) {
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    for (std::size_t quote = 0; (quote = program.find('\'', quote)) != std::string::npos; quote += 4)
        program.replace(quote, 1, "'\\''");
    std::string command =
        fmt::format("'{}' bench --memory-only --language {} --seed {} --size {}x{}", program, language,
                    options.driver.seed, options.driver.size.x, options.driver.size.y);
    if (options.level > 0) command += fmt::format(" --level {}", options.level);
    const std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    if (!child) return -1;
    double peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, child.get())) std::sscanf(line, "peak_rss_mb %lf", &peak);
    return peak;
}

int Bench(const BenchOptions& options) {
    const Stopwatch total;
    const std::filesystem::path game =
        options.game.empty() ? std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brellivantor"
                             : options.game;
    const StartFigures start =
        options.memoryOnly || options.menusOnly || options.levelOnly ? StartFigures{} : MeasureStart(game);

    DriverOptions driverOptions = options.driver;
    driverOptions.drawEveryFrame = true;  // and so textures are loaded as the game loads them
    Driver driver(driverOptions);
    if (options.withoutShortcuts) {
        driver.GetGame().GetGraphicsDevice().SetShortcuts(DrawingShortcuts::None());
    }
    Floor floor(driver.GetGame().GetGraphicsDevice());
    if (!options.memoryOnly) Print("floor_ms", floor.MeasureMedian(kFloorFrames));

    // The memory figures follow a player's way through the game: the main menu, the busiest level and one
    // level after another. The gallery comes last, since it holds every menu screen at once.
    Player(driver).StartToMenu();
    Settings& settings = GameManager::Instance->GetSettings();
    settings.albumHelpPending = settings.raceHelpPending = false;
    if (!options.language.empty()) ChooseLanguage(options.language);
    MenuFigures menus{MeasureScreen(driver, floor), "main-menu"};
    if (options.menusOnly) {
        fmt::print("menu_screen_ratio main-menu {:.3f}\n", menus.slowestRatio);
        const MenuFigures gallery = MeasureGallery(driver, floor, true);
        if (gallery.slowestRatio > menus.slowestRatio) menus = gallery;
        fmt::print("menu_slowest {}\n", menus.slowestName);
        Print("menu_frame_ratio", menus.slowestRatio);
        return EXIT_SUCCESS;
    }
    const int level = ChooseBusiestLevel(options.level);
    fmt::print("level {}\n", level);
    const LevelFigures driving = MeasureLevel(driver, floor, level);
    if (options.levelOnly) {
        Print("level_frame_ratio", driving.medianRatio);
        Print("level_frame_ms", driving.medianMs);
        Print("frame_p99_ratio", driving.p99Ms / driving.medianMs);
        Print("update_share", driving.updateMs / ToMilliseconds(kFixedStep));
        Print("draw_calls", driving.drawCalls);
        Print("frame_allocations", driving.allocations);
        return EXIT_SUCCESS;
    }
    const LoadFigures loads = MeasureLoads(driver);
    fmt::print("level_load_slowest {}\n", loads.slowestLevel);
    const double peakRssMb = ReadStatusMegabytes("VmHWM");
    if (options.memoryOnly) {
        Print("peak_rss_mb", peakRssMb);
        return EXIT_SUCCESS;
    }
    const MenuFigures gallery = MeasureGallery(driver, floor, false);
    if (gallery.slowestRatio > menus.slowestRatio) menus = gallery;
    fmt::print("menu_slowest {}\n", menus.slowestName);
    const double largeFontsPeakMb = MeasurePeakIn(kLargeFontsLanguage, options);
    if (largeFontsPeakMb < 0) throw std::runtime_error("the bench in Japanese failed");

    const std::pair<const char*, double> figures[] = {
        {"level_frame_ratio", driving.medianRatio},
        {"menu_frame_ratio", menus.slowestRatio},
        {"frame_p99_ratio", driving.p99Ms / driving.medianMs},
        {"update_share", driving.updateMs / ToMilliseconds(kFixedStep)},
        {"draw_calls", driving.drawCalls},
        {"frame_allocations", driving.allocations},
        {"level_load_ms", loads.slowestMs},
        {"first_frame_ms", start.firstFrameMs},
        {"peak_rss_mb", peakRssMb},
        {"rss_growth_mb", loads.growthMb},
        {"peak_rss_mb_ja", largeFontsPeakMb},
    };
    for (const auto& [name, value] : figures) Print(name, value);
    Print("gallery_peak_rss_mb", ReadStatusMegabytes("VmHWM"));
    Print("game_start_peak_rss_mb", start.peakRssMb);
    for (const auto& [name, value] : figures) {
        const Limit& limit =
            *std::ranges::find_if(kLimits, [&](const Limit& each) { return each.name == name; });
        if (value > limit.most) fmt::print("over: {} is {:.3f}, at most {}\n", name, value, limit.most);
    }
    Print("bench_seconds", total.GetElapsed().GetTotalSeconds());
    return EXIT_SUCCESS;
}

Verb::Action SetUp(CLI::App& command) {
    const auto options = std::make_shared<BenchOptions>();
    AddDriverOptions(command, options->driver);
    command.add_option("--game", options->game, "The game's program (default: brellivantor beside this one)")
        ->check(CLI::ExistingFile);
    command.add_option("--level", options->level, "Drive this career level instead of the busiest")
        ->check(CLI::Range(1, levelgen::kCareerLevelCount));
    command.add_option("--language", options->language,
                       "Play in this language, such as ja or zh-Hans (default: English)");
    command.add_flag("--memory-only", options->memoryOnly,
                     "Print only peak_rss_mb, over the same way through the game");
    command.add_flag("--menus-only", options->menusOnly,
                     "Measure only the menu screens, and print the ratio of each");
    command.add_flag("--level-only", options->levelOnly,
                     "Measure only the driving of the level, and print its figures with its median frame");
    command.add_flag("--without-shortcuts", options->withoutShortcuts,
                     "Draw without the graphics device's shortcuts, which leave every picture the same");
    return [options] { return Bench(*options); };
}

const Verb kVerb("bench", "Measure frame times, draw calls, allocations, loading, start and memory", SetUp);

}  // namespace
}  // namespace playtest
