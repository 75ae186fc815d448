#pragma once

#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace game {

class LevelPack;

/// The player's figures, followed by a card for each level pack.
class StatisticsScreen final : public MenuScreenBase {
public:
    StatisticsScreen();

private:
    void OnShown() override;
    void OpenPack(const LevelPack& pack);
};

}  // namespace game
