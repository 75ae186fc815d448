/*
 * Wires one launch together. The constructor builds the members in their declared order, from the
 * log through the local servers and the host to the delegate that holds the game, then connects
 * the host's events to the game. Destruction runs the other way: event handlers go first and the
 * main thread's queues are swept last.
 */
#include "app/application.hpp"

#include <optional>
#include <stdexcept>

#include "base/data_folder.hpp"
#include "base/frame_disposal.hpp"
#include "base/main_thread.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/game_window.hpp"
#include "framework/graphics/image.hpp"
#include "game/core/main_game.hpp"
#include "game/services/ios/host_platform.hpp"
#include "game/services/ios/local_notifications_ios.hpp"
#include "host/net/http_client.hpp"
#include "platform/wrappers/wux_offers_wrapper.hpp"
#include "publisher/bubblegui/offers_gui.hpp"

namespace app {
namespace {

constexpr const char* kIconFile = "content/icon.png";

void SetWindowIcon() {
    // A missing or undecodable icon is no error: the window keeps the one it has.
    if (!Bundle::Exists(kIconFile)) return;
    if (const std::optional<Image> icon = DecodeImage(Bundle::ReadAll(kIconFile))) {
        GamePlatform::Require().GetWindow().SetIcon(*icon);
    }
}

/// The host's views are laid out on the same virtual screen as the game's.
Vector2 GetVirtualScreenSize() {
    const Rectangle window = GamePlatform::Require().GetWindow().GetClientBounds();
    // Must come before the metrics are read, as the virtual size follows from the window's.
    MainGame::SetUpResolution(window.width, window.height);
    return {ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight};
}

/// The offers float over the game as bubbles, on the same virtual screen, are heard when its sound is, and
/// rest while it has lost the focus.
offers::OfferGUIFactory MakeOffersGUIFactory(Vector2 screenSize) {
    return [screenSize](const std::shared_ptr<const offers::OfferConfig>& config, const std::string& theme) {
        // Looked up at each call, because the factory is made before the delegate and its game.
        // Without a game the bubbles get no focus events.
        MainGame* game = MainGame::Instance;
        const bubblegui::OffersGUIEnvironment environment{
            .screenSize = screenSize,
            .isSoundOn = [] { return !AudioManager::Instance || AudioManager::Instance->IsSoundEnabled(); },
            .activated = game ? &game->Activated : nullptr,
            .deactivated = game ? &game->Deactivated : nullptr};
        return std::unique_ptr<offers::OfferGUIImplBase>(
            bubblegui::OffersGUI::OfferGUIWithConfig(config, theme, environment));
    };
}

}  // namespace

// The host must be declared before the offers hook, whose factory takes its screen size. The data
// folder must be set by now, as the servers keep their files in it.
Application::Application()
    : localServices_({Bundle::GetRoot(), DataFolder::Get() / "servers"}),
      host_(GetVirtualScreenSize(), Translate),
      hostPlatform_(UseHostPlatform()),
      offersGui_(wrappers::WuxOffersWrapper::UseGUIFactory(MakeOffersGUIFactory(host_.GetScreenSize()))) {
    SetWindowIcon();
    host_.GetHttp().MapLocalHosts(localServices_.GetHostNames(), localServices_.GetPort(),
                                  localServices_.GetSecretHeader());
    // The way out that the window's close box takes, which saves first.
    lifetime_ += host_.QuitRequested.Subscribe([] {
        if (MainGame::Instance) MainGame::Instance->Exit();
    });
    // Capturing `this` holds because `lifetime_` is the last member, so it is destroyed before the
    // delegate.
    lifetime_ += host_.GetNotifications().Received.Subscribe([this](const host::Notification& due) {
        delegate_.ReceivedLocalNotification(ToLocalNotification(due));
    });
}

LaunchOptions Application::GetLaunchOptions() const {
    const auto due = host_.GetNotifications().TakeDue();
    return due ? LaunchOptions{ToLocalNotification(*due)} : LaunchOptions{};
}

Application::LogOpener::LogOpener() {
    StaticRegistry::OpenLogFile();
    // Once the log is open, so that it says what was changed.
    DataFolder::TightenFolders();
}

// As the first member, the sweeper is destroyed last, and so also catches what the destructors of
// the game and the host have queued.
Application::QueueSweeper::~QueueSweeper() {
    MainThread::Reset();
    FrameDisposal::Flush();
}

MainGame& Application::Launch() {
    delegate_.FinishedLaunching(GetLaunchOptions());
    // Runs what the launch has queued for the main thread before the check below.
    MainThread::Pump();
    if (!delegate_.GetGame()) throw std::runtime_error("the game could not start; the log says why");
    return *delegate_.GetGame();
}

}  // namespace app
