#pragma once

#include "base/cancellation.hpp"
#include "base/task.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/prelude.hpp"

namespace game {

/// Pays the stake and leaves the menu for the race, in the selected car. The opponent's drive must have been
/// fetched already, and the player must be able to pay.
void EnterRace(const RunChoice& choice, int levelNumber);
/// Asks for an opponent's drive. A request that is cancelled gives a result without a value.
Task<RequestResult> RequestOpponentAsync(RunChoice choice, int levelNumber, CancellationToken token);
/// Tells the player that no opponent could be had; developers also learn why.
void ShowOpponentFailure(const RequestResult& result);

}  // namespace game
