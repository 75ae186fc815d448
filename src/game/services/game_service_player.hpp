#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base/task.hpp"
#include "game/prelude.hpp"

namespace framework {
class Texture2D;
}

namespace game {

enum class PlayerKind { Anonymous = 0, GameService = 1, Social = 2 };

/// A player as cards and lists show one. This class itself is the anonymous player, who has no photo.
/// Records live in shared_ptr, so that a photo request keeps its record alive.
class GameServicePlayer : public std::enable_shared_from_this<GameServicePlayer> {
public:
    using PhotoCallback = std::function<void(std::shared_ptr<Texture2D>)>;

    explicit GameServicePlayer(PlayerKind kind = PlayerKind::Anonymous, bool isLocal = false,
                               std::string displayName = {})
        : kind_(kind), isLocal_(isLocal), displayName_(std::move(displayName)) {}
    virtual ~GameServicePlayer() = default;

    PlayerKind GetKind() const { return kind_; }
    /// Whether this is the person at the controls.
    bool IsLocal() const { return isLocal_; }

    /// Empty until it is known.
    const std::string& GetDisplayName() const { return displayName_; }
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }
    /// Looks the name up first if need be.
    virtual Task<std::string> GetDisplayNameAsync();

    /// A friend's scores on the leaderboards 3, 2 and 4.
    std::array<int, 3> scores{};

    /// Calls back with the photo, unless there is none or the token is cancelled first. An exclusive photo
    /// is not cached but held by this record until Release. The task does not fail.
    virtual Task<> RequestPhotoAsync(PhotoCallback callback, CancellationToken token, bool exclusive);
    /// Lets go of the held photo.
    virtual void Release() { heldPhoto_.reset(); }

protected:
    const std::shared_ptr<Texture2D>& GetHeldPhoto() const { return heldPhoto_; }
    void SetHeldPhoto(std::shared_ptr<Texture2D> photo) { heldPhoto_ = std::move(photo); }

private:
    PlayerKind kind_;
    bool isLocal_;
    std::string displayName_;
    std::shared_ptr<Texture2D> heldPhoto_;
};

using GameServicePlayerPtr = std::shared_ptr<GameServicePlayer>;

}  // namespace game
