#pragma once

#include <cstdint>

#include "game/services/game_service_player.hpp"

namespace game {

/// A user of the social network.
class SocialUser final : public GameServicePlayer {
public:
    SocialUser(std::int64_t id, std::string name, bool isLocal)
        : GameServicePlayer(PlayerKind::Social, isLocal, std::move(name)), id_(id) {}

    std::int64_t GetId() const { return id_; }
    /// A developer or a tester of the game.
    bool IsStaff() const { return isStaff_; }
    void SetStaff(bool staff) { isStaff_ = staff; }

    /// Asks the network for the name; a failure leaves the old one.
    Task<> FetchNameAsync();
    Task<std::string> GetDisplayNameAsync() override;
    Task<> RequestPhotoAsync(PhotoCallback callback, CancellationToken token, bool exclusive) override;

private:
    std::int64_t id_;
    bool isStaff_ = false;
};

using SocialUserPtr = std::shared_ptr<SocialUser>;

}  // namespace game
