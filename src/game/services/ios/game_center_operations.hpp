#pragma once

#include <deque>
#include <map>
#include <memory>

#include "base/task.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "game/prelude.hpp"
#include "host/services/game_service.hpp"

namespace game {

/// Loads players' photos one at a time. They are cached, except the one exclusive photo, which its player
/// holds.
class GameCenterOperations : public Singleton<GameCenterOperations> {
public:
    using Photo = std::shared_ptr<Texture2D>;

    /// Null when there is no photo, when the token is cancelled, and when the exclusive slot is taken.
    /// After an exclusive photo has been delivered, the slot stays taken until `ReleaseExclusive`.
    Task<Photo> Enqueue(host::ServicePlayer player, CancellationToken token, bool exclusive);
    void ReleaseExclusive() { exclusiveTaken_ = false; }

    /// The size at which a photo is kept: 64 pixels on its longer side at most.
    static Point GetScaledSize(Point size);

private:
    struct GameCenterOperation {
        host::ServicePlayer player;
        TaskSource<Photo> source;
        bool exclusive = false;
    };

    Task<> ProcessQueue();
    static Task<Photo> LoadPhotoAsync(host::ServicePlayer player);

    std::map<std::string, Photo> byPlayer_;
    std::deque<GameCenterOperation> queue_;
    bool exclusiveTaken_ = false;
    Task<> processing_;
};

}  // namespace game
