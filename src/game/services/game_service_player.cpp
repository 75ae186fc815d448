/*
 * Answers for a player with nothing to look up: the stored name at once, and no photo callback.
 */
#include "game/services/game_service_player.hpp"

namespace game {

Task<std::string> GameServicePlayer::GetDisplayNameAsync() {
    co_return displayName_;
}

Task<> GameServicePlayer::RequestPhotoAsync(PhotoCallback /*callback*/, CancellationToken /*token*/,
                                            bool /*exclusive*/) {
    co_return;
}

}  // namespace game
