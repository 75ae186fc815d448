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
/// record holds.
///
/// There is one exclusive slot. It is taken by an exclusive request and stays taken until that request ends
/// without a photo, is cancelled, or the record that holds the photo lets it go (`ReleaseExclusive`). An
/// exclusive request made meanwhile is answered with null at once.
class GameCenterOperations : public Singleton<GameCenterOperations> {
public:
    using Photo = std::shared_ptr<Texture2D>;

    /// Null when there is no photo, when the token is cancelled, and when the exclusive slot is taken.
    Task<Photo> Enqueue(host::ServicePlayer player, CancellationToken token, bool exclusive);

    void AcquireExclusive();
    void ReleaseExclusive();
    int GetExclusiveCount() const { return exclusiveCount_; }

    /// The size at which a photo is kept: 64 pixels on its longer side at most.
    static Point GetScaledSize(Point size);

private:
    /// A request for a photo. It ends once, with a photo or null; an exclusive one that ends without a photo
    /// gives the slot back.
    struct GameCenterOperation {
        GameCenterOperation(host::ServicePlayer player, const CancellationToken& token, bool exclusive);
        void Complete(Photo result);
        void Cancel();
        bool HasEnded() const { return source.IsCompleted(); }

        host::ServicePlayer player;
        TaskSource<Photo> source;
        bool exclusive;
        Subscription cancellation;
    };
    using OperationPtr = std::shared_ptr<GameCenterOperation>;

    void ProcessQueue();
    Task<> ProcessQueueAsync();
    Task<> LoadPhotoAsync(host::ServicePlayer player);
    static Task<Photo> LoadTextureAsync(host::ServicePlayer player);
    /// Gives the photo to the player's exclusive request if there is one, else caches it and gives it to all
    /// of the player's requests. Answers whether it was cached.
    bool CompletePlayer(const host::ServicePlayer& player, const Photo& texture);
    void FailPlayer(const host::ServicePlayer& player);

    std::map<std::string, Photo> byPlayer_;
    std::deque<OperationPtr> queue_;
    OperationPtr current_;
    int exclusiveCount_ = 0;
    Task<> processing_;
};

}  // namespace game
