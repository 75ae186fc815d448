#pragma once

#include <optional>

#include "game/services/game_service_player.hpp"
#include "host/services/game_service.hpp"

namespace game {

/// A player of the game service. One that is known only by id is looked up when first asked about.
class GameCenterPlayer final : public GameServicePlayer {
public:
    GameCenterPlayer(std::string id, std::optional<host::ServicePlayer> player, bool isLocal);

    const std::string& GetId() const { return id_; }

    Task<std::string> GetDisplayNameAsync() override;
    Task<> RequestPhotoAsync(PhotoCallback callback, CancellationToken token, bool exclusive) override;
    void Release() override;

private:
    Task<> LoadAsync();

    std::string id_;
    std::optional<host::ServicePlayer> player_;
};

}  // namespace game
