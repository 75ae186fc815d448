/*
 * Starts the game from the main thread's queue and turns its end into the process's exit status.
 * Main has FinishedLaunching post RunGame, pumps the queue so that RunGame gets its turn, and then
 * runs the game if one was made.
 */
#include "game/services/app_delegate.hpp"

#include <cstdlib>

#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "game/core/main_game.hpp"
#include "game/core/platform_services.hpp"
#include "game/services/social/facebook_service.hpp"

namespace game {
namespace {

constexpr const char* kStartFailureTitle = "Brellivantor cannot start";

}  // namespace

// Defaulted here, where MainGame is a complete type, as the unique_ptr needs that to delete it.
AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

int AppDelegate::Main(LaunchOptions options) {
    FinishedLaunching(std::move(options));
    MainThread::Pump();
    if (!game_) return EXIT_FAILURE;
    game_->Run();
    return game_->IsHalted() ? EXIT_FAILURE : EXIT_SUCCESS;
}

bool AppDelegate::FinishedLaunching(LaunchOptions options) {
    launchOptions_ = std::move(options);
    lifetime_ += MainThread::Post([this] { RunGame(); });
    return true;
}

void AppDelegate::RunGame() {
    if (game_) return;
    try {
        game_ = std::make_unique<MainGame>();
        game_->Start();
    } catch (...) {
        const std::string problem = DescribeFailure(std::current_exception());
        LogError("{}: {}", kStartFailureTitle, problem);
        // The half-started game goes before the message is shown; GetGame and GetWindow answer
        // null from here on, and Main reports failure.
        game_.reset();
        PlatformServices::ShowMessage(kStartFailureTitle, problem);
    }
}

GameWindow* AppDelegate::GetWindow() const {
    return game_ ? &game_->GetWindow() : nullptr;
}

bool AppDelegate::OpenUrl(const OpenUrlRequest& request) {
    return FacebookService::Instance && FacebookService::Instance->HandleOpenUrl(request);
}

}  // namespace game
