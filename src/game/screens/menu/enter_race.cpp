/*
 * Takes the player from the menu into a race. RequestOpponentAsync fetches an opponent; the caller
 * then goes on to EnterRace or reports the failure with ShowOpponentFailure. Nothing is kept here
 * between the calls: the run itself is handed to LevelRunManager.
 */
#include "game/screens/menu/enter_race.hpp"

#include "base/cancellation.hpp"
#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/task.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/main_game.hpp"
#include "game/core/scene_bases.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/platform/platform_commands.hpp"

namespace game {

void EnterRace(const RunChoice& choice, int levelNumber) {
    // A choice that costs nothing leaves the wallet untouched.
    if (choice.cost > 0) Wallet::Instance->SpendSecondary(choice.cost);
    LevelRunManager::Instance->StartRun(choice, levelNumber, ProfileRoot::Cars().GetSelected());
    const GameScenes& scenes = MainGame::Instance->GetScenes();
    // The loading scene must know which scene follows before the switch to it is requested.
    scenes.loading->SetNext(scenes.targetRunLevel);
    EngineServices::SceneManager->RequestSwitch(scenes.loading, true);
}

// The parameters are taken by value so that the coroutine's frame owns them while it is suspended.
Task<RequestResult> RequestOpponentAsync(RunChoice choice, int levelNumber, CancellationToken token) {
    RequestResult result;
    try {
        const Task<RequestResult> request =
            LevelRunManager::Instance->FindTargetAsync(choice, levelNumber, token);
        result = co_await request;
    } catch (const OperationCancelled&) {
        // The exception skipped the assignment, so result is still as it was first made, apart
        // from this message.
        result.message = "Cancelled";
    }
    co_return result;
}

void ShowOpponentFailure(const RequestResult& result) {
    PlatformCommands::Instance->ShowAlert(
        DebugFlags::DevelopmentSwitch
            ? FormatText("The run service failed with status {0}: {1}", result.status, result.message)
            : Translate("No opponent could be found. Please try again later."_text));
}

}  // namespace game
