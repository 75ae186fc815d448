#pragma once

#include "game/core/passive_component.hpp"
#include "game/services/game_service_player.hpp"

namespace game {

/// Who the person at the controls is, as far as any service knows.
class PlayerIdentityService final : public PassiveComponent<PlayerIdentityService> {
public:
    explicit PlayerIdentityService(Game& game) : PassiveComponent(game) {}

    /// The social user, else the game service's player, else an anonymous record. Never null.
    GameServicePlayerPtr GetCurrent();

private:
    GameServicePlayerPtr anonymous_ = std::make_shared<GameServicePlayer>(PlayerKind::Anonymous, true);
};

}  // namespace game
