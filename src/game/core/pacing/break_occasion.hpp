#pragma once

namespace game {

/// The places in the game that may show an advertising break.
enum class BreakOccasion {
    StartLevel = 0,
    ReturnToMenu = 1,
    Spare = 2,
    NextLevel = 3,
    Retry = 4,
    LeaveCarSelect = 5,
    Fixed = 6,  ///< the rewarded video, which the player asks for
    ReturnToRunMenu = 7,
};

}  // namespace game
