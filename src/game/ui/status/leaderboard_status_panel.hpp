#pragma once

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// The place of the leaderboards' sign-in button. The game service signs the player in by itself, so this
/// is an invisible element of 1 x 1.
class LeaderboardStatusPanel final : public UiElement {
public:
    LeaderboardStatusPanel() : UiElement("LeaderboardStatus") {
        SetSize(1, 1);
        SetVisible(false);
    }
};

}  // namespace game
