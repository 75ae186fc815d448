#include "game/services/ios/game_center_player.hpp"

#include "engine/text/localization_manager.hpp"
#include "game/services/ios/game_center_operations.hpp"
#include "host/host.hpp"

namespace game {

GameCenterPlayer::GameCenterPlayer(std::string id, std::optional<host::ServicePlayer> player, bool isLocal)
    : GameServicePlayer(PlayerKind::GameService, isLocal, player ? player->alias : ""),
      id_(std::move(id)),
      player_(std::move(player)) {}

// Signed in or not: a computer driver must show by name, or it could pass for a person.
Task<> GameCenterPlayer::LoadAsync() {
    if (player_) co_return;
    const std::vector<std::string> ids(1, id_);
    const std::vector<host::ServicePlayer> found =
        co_await host::Host::Instance->GetGameService().LoadPlayersAsync(ids);
    if (found.size() == 1) player_ = found.front();
    SetDisplayName(player_ ? player_->alias : Translate("Rival"_text));
}

Task<std::string> GameCenterPlayer::GetDisplayNameAsync() {
    const auto keepAlive = shared_from_this();
    co_await LoadAsync();
    co_return GetDisplayName();
}

// A record that holds its photo already answers with it; it does not ask for the slot it holds.
Task<> GameCenterPlayer::RequestPhotoAsync(PhotoCallback callback, CancellationToken token, bool exclusive) {
    const auto keepAlive = shared_from_this();
    co_await LoadAsync();
    std::shared_ptr<Texture2D> photo = GetHeldPhoto();
    if (!photo && player_ && GameCenterOperations::Instance) {
        photo = co_await GameCenterOperations::Instance->Enqueue(*player_, token, exclusive);
        if (photo && exclusive) SetHeldPhoto(photo);
    }
    if (photo && !token.IsCancellationRequested()) callback(photo);
}

void GameCenterPlayer::Release() {
    if (GetHeldPhoto() && GameCenterOperations::Instance) GameCenterOperations::Instance->ReleaseExclusive();
    GameServicePlayer::Release();
}

}  // namespace game
