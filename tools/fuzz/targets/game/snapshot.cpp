// A snapshot of a player's progress, as the profile service hands it back, restored into the running game:
// every model reads its part of it. The game is started once, without a window, on the baked bundle.
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/json.hpp"
#include "framework/game/game_platform.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace {

struct RunningGame {
    RunningGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        fuzz::Session::Get();
        // No platform objects: nothing opens a browser or a dialog of the desktop.
        game::PlatformFactory::Current() = {};
        platform = std::make_unique<framework::GamePlatform>(
            framework::PlatformOptions{.size = {320, 180}, .headless = true, .sound = false});
        mainGame = std::make_unique<game::MainGame>(game::MainGame::Opening::None);
        mainGame->Start();
        game::GameManager::Instance->Load();
    }

    std::unique_ptr<framework::GamePlatform> platform;
    std::unique_ptr<game::MainGame> mainGame;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RunningGame& running = *new RunningGame;  // lives until the process ends
    const auto snapshot = base::ParseJson(fuzz::AsBytes(data, size));
    if (!snapshot || !snapshot->is_object()) return 0;
    game::UserSaveSync& sync = *game::UserSaveSync::Instance;
    sync.RestoreUserSave(sync.GetCurrentUserId(), *snapshot);
    running.mainGame->StepUpdate();
    return 0;
}
