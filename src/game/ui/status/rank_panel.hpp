#pragma once

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// The player's rank: its badge, its name and a bar towards the next one. It takes no taps itself.
class RankPanel final : public UiElement {
public:
    RankPanel();

    /// Reads the rank and the progress again.
    void Rebuild();
};

}  // namespace game
