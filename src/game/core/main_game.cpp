/*
 * Starts the engine and the parts of the game in the constructor, runs each update behind a guard,
 * and takes everything down in Dispose. The picture's size is turned into shared metrics before
 * any component or scene is made; Initialize then uses them to place the UI camera and map the
 * pointer. Failures of an update, an event or, unless routine, a background task end in
 * ReportError, which stores a fatal one, and from then on Update returns at once. Some state is
 * static, so Dispose has to reset it by hand.
 */
#include "game/core/main_game.hpp"

#include <algorithm>
#include <system_error>
#include <typeinfo>

#include "base/content_names.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "base/task.hpp"
#include "engine/core/device_info.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_view.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/game/game_window.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/build_info.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/core/platform_services.hpp"
#include "game/core/prefs_store.hpp"
#include "game/services/platform/platform_commands.hpp"

namespace game {
namespace {

// In pixels and units: the size that the levels are framed for, and the widths that the layouts can take.
constexpr Point kReferenceSize = {1024, 768};
constexpr Point kDoubledReferenceSize = {2048, 1536};
constexpr int kNarrowestVirtualWidth = 960;
constexpr int kWidestVirtualWidth = 1280;

constexpr int kUiDrawOrder = 4;
constexpr const char* kUpdateBlock = "Update";
constexpr const char* kDrawBlock = "Draw";

// In single precision throughout: with doubles, 1600 x 900 would show 1023 x 575.
void SetUpLevelView(float width, float height) {
    // The larger ratio counts, so the view fits inside 1024 x 768 units. A picture of 1600 x 900
    // gives max(1.5625, 1.171875), a scale of 0.64 and a view of 1024 x 576, unless a dense screen
    // makes the scale smaller still.
    const float magnification = std::max(width / kReferenceSize.x, height / kReferenceSize.y);
    const float densityScale =
        static_cast<float>(DeviceInfo::kReferenceDpi) / static_cast<float>(DeviceInfo::GetScreenDpi());
    DisplayMetrics::ViewScale = std::min(densityScale, 1 / magnification);
    ScreenMetrics::ScaledWidth = DisplayMetrics::ViewWidth =
        static_cast<int>(width * DisplayMetrics::ViewScale);
    ScreenMetrics::ScaledHeight = DisplayMetrics::ViewHeight =
        static_cast<int>(height * DisplayMetrics::ViewScale);
}

void SetUpVirtualScreen(Point size) {
    // The rule below would make this size 1280 units wide at a scale of 0.625; here it becomes the
    // reference size at exactly half.
    if (size == kDoubledReferenceSize) {
        ScreenMetrics::VirtualWidth = kReferenceSize.x;
        ScreenMetrics::VirtualHeight = kReferenceSize.y;
        DisplayMetrics::UiScale = 0.5f;
        return;
    }
    // A width within the limits is kept, with its height and a scale of 1. Beyond them the width
    // is clamped and the height follows the aspect ratio: 2560 x 1280 becomes 1280 x 640 at a
    // scale of 0.5.
    const int virtualWidth = std::clamp(size.x, kNarrowestVirtualWidth, kWidestVirtualWidth);
    ScreenMetrics::VirtualWidth = virtualWidth;
    // The aspect ratio in double precision, truncated: a quotient just under a whole number loses a row.
    ScreenMetrics::VirtualHeight =
        virtualWidth == size.x ? size.y
                               : static_cast<int>(virtualWidth / (static_cast<double>(size.x) / size.y));
    DisplayMetrics::UiScale = static_cast<float>(virtualWidth) / static_cast<float>(size.x);
}

/// A cancelled wait, and a file operation that failed and was logged where it failed, are what background
/// tasks meet in ordinary operation. Only these very classes: a subclass is some other failure.
bool IsRoutine(const std::exception_ptr& failure) {
    if (!failure) return true;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // On a reference to a polymorphic class, typeid gives the class of the object that was
        // thrown, so a std::filesystem::filesystem_error, though caught here, does not equal
        // std::system_error.
        const std::type_info& type = typeid(error);
        return type == typeid(OperationCancelled) || type == typeid(std::system_error);
    } catch (...) {
    }
    return false;
}

}  // namespace

MainGame::MainGame(Opening opening) : opening_(opening) {
    StaticRegistry::OpenLogFile();
    StaticRegistry::WriteFirstMarker();
    LogInfo("Starting {} {} on {}", BuildInfo::GetFixedText(), BuildInfo::GetVersionText(),
            DeviceInfo::GetDescription());

    const Rectangle picture = GetWindow().GetClientBounds();
    SetUpResolution(picture.width, picture.height);
    LayerSet::EnableOrderedMode();
    ClickableControl::pressSoundName = SoundNames::kClick;

    try {
        EngineServices::Initialize(*this);
        platformCommands_ = std::make_unique<PlatformCommands>();
        AddServices();
        AddScenes();
        AddPlayComponents();
    } catch (...) {
        Shutdown();  // the destructor will not run
        throw;
    }
    lifetime_ += UnobservedTaskFailure().Subscribe(
        [this](const std::exception_ptr& failure) { OnUnobservedTaskFailure(failure); });
    LogInfo("The game is made");
}

// While this destructor runs, virtual calls still reach the overrides of this class, such as
// Dispose; from the base's destructor they no longer would.
MainGame::~MainGame() {
    Shutdown();
}

void MainGame::SetUpResolution(int width, int height) {
    // The longer side becomes the width, so 900 x 1600 is laid out as 1600 x 900.
    const Point size = {std::max(width, height), std::min(width, height)};
    ScreenMetrics::PhysicalWidth = DisplayMetrics::ScreenWidth = size.x;
    ScreenMetrics::PhysicalHeight = DisplayMetrics::ScreenHeight = size.y;
    SetUpLevelView(static_cast<float>(size.x), static_cast<float>(size.y));
    SetUpVirtualScreen(size);
    // The constructor calls this before the engine's services are set up; the mapping is then left
    // to Initialize.
    if (EngineServices::InputManager) ApplyPointerMapping();
}

void MainGame::ApplyPointerMapping() {
    // The pixels that the scaled UI does not fill; half of them go on each side. UiScale must be
    // up to date here.
    const Vector2 unused =
        DeviceInfo::GetPhysicalScreenSize() - DeviceInfo::GetScreenSize() / DisplayMetrics::UiScale;
    EngineServices::InputManager->SetOffset(unused / 2.0f);
    EngineServices::InputManager->SetScale(DisplayMetrics::UiScale);
}

void MainGame::Initialize() {
    Game::Initialize();

    SceneView& uiView = *EngineServices::UiHost->GetSceneView();
    uiView.GetCamera().SetPosition(DeviceInfo::GetScreenSize() / 2.0f);
    uiView.GetCamera().SetUniformScale(DisplayMetrics::UiScale);
    uiView.SetDrawOrder(kUiDrawOrder);
    ApplyPointerMapping();

    // Last of the handlers, so that the log has the save that they make.
    lifetime_ += Deactivated.Subscribe([] { StaticRegistry::FlushOutput(); });
    if (opening_ == Opening::StartScene) EngineServices::SceneManager->RequestSwitch(scenes_.start, true);
}

void MainGame::Update(const GameTime& gameTime) {
    // A nested call would update the components again in the middle of a step, so it returns, as
    // does every call after a fatal failure.
    if (inUpdate_ || IsHalted()) return;
    inUpdate_ = true;
    EngineServices::PerformanceOverlay->BeginBlock(kUpdateBlock);
    gameTime_ = gameTime;
    try {
        Game::Update(gameTime);
    } catch (...) {
        ReportError(std::current_exception(), "Updating the game", true);
    }
    inUpdate_ = false;
    EngineServices::PerformanceOverlay->EndBlock(kUpdateBlock);
}

void MainGame::OnStepFailure(const std::exception_ptr& failure) {
    ReportError(failure, "Handling an event", true);
}

void MainGame::Draw(const GameTime& gameTime) {
    EngineServices::PerformanceOverlay->BeginBlock(kDrawBlock);
    EngineServices::PerformanceOverlay->ResetFrameCounters();
    Game::Draw(gameTime);
    EngineServices::PerformanceOverlay->EndBlock(kDrawBlock);
}

void MainGame::RequestMenuReload() {
    if (!scenes_.menu || !scenes_.menu->IsLoaded()) return;
    LogInfo("Reloading the menu");
    scenes_.loading->SetNext(scenes_.menu);
    EngineServices::SceneManager->RequestSwitch(scenes_.loading, true);
}

void MainGame::ReportError(const std::exception_ptr& failure, std::string_view context, bool fatal) {
    const std::string message = fmt::format("{}: {}", context, DescribeFailure(failure));
    LogError("{}", message);
    // Logged and flushed before the halt check, so that later failures still reach the log though
    // they raise no alert.
    StaticRegistry::FlushOutput();
    if (IsHalted()) return;  // the first failure's alert is up, and whatever follows is its echo

    const std::string heading =
        Translate(fatal ? "Sorry, the game has to close."_text : "Something went wrong."_text);
    if (fatal) {
        SuppressDraw();
        // IsHalted tests this pointer, so a fatal failure must not be null.
        fatalFailure_ = failure;
        // Subscribed before the alert goes up, so that no press is missed.
        lifetime_ += platformCommands_->AlertFirstButton().Subscribe([this] { Exit(); });
        if (!platformCommands_->HasPlatform()) PlatformServices::ShowMessage(heading, message);
    }
    platformCommands_->ShowAlert(heading + "\n\n" + message);
}

void MainGame::OnUnobservedTaskFailure(const std::exception_ptr& failure) {
    if (!IsRoutine(failure)) ReportError(failure, "A background task failed", true);
}

void MainGame::Dispose() {
    LogInfo("Shutting down");
    // The subscriptions end first, so that no event or task failure calls into a game that is
    // being taken down.
    lifetime_.Clear();
    // A level stays loaded behind a break or a retry, and needs every service to let go of its run.
    for (const auto& level : {scenes_.level, scenes_.targetRunLevel}) {
        // The handles are null when the constructor failed before AddScenes made the scenes.
        if (level && !level->IsActive()) level->Unload();
    }
    // The components are disposed while the engine's services still exist; the shared statics are
    // reset after that.
    Game::Dispose();
    scenes_ = {};
    MainThread::Reset();
    EngineServices::Reset();
    PrefsStore::Clear();
    LayerSet::ResetMode();
    ClickableControl::pressSoundName.clear();
    StaticRegistry::WriteSecondMarker();
    StaticRegistry::CloseOutput();
}

}  // namespace game
