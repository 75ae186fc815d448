#include "game/services/leaderboards/leaderboard_platform.hpp"

namespace game {

const LeaderboardPlatform::PlayerList& LeaderboardPlatform::NoPlayers() {
    static const PlayerList none;
    return none;
}

GameServicePlayerPtr LeaderboardPlatform::GetPlayer(const std::string& id) {
    GameServicePlayerPtr& player = players_[id];
    // A record that was made before its player signed in or out is stale.
    if (!player || player->IsLocal() != (id == GetPlayerId())) player = CreatePlayer(id);
    return player;
}

GameServicePlayerPtr LeaderboardPlatform::GetCurrentPlayerRecord() {
    return IsAuthenticated() ? GetPlayer(GetPlayerId()) : nullptr;
}

}  // namespace game
