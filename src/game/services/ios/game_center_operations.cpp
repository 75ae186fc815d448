/*
 * Loads players' photos one at a time, shrinks them and shares them through a cache by player id.
 * Enqueue answers from the cache or queues an operation; ProcessQueueAsync loads for the front
 * one, and CompletePlayer or FailPlayer takes the operations it served off the queue and ends
 * them. An exclusive photo bypasses the cache and occupies a single slot. A request that ends
 * without a photo gives the slot back itself; after a delivered photo it stays taken until
 * ReleaseExclusive is called.
 */
#include "game/services/ios/game_center_operations.hpp"

#include <algorithm>
#include <cmath>

#include "framework/game/game_platform.hpp"
#include "host/host.hpp"

namespace game {
namespace {

constexpr float kLongestSide = 64;  // pixels

// Wraps a photo that is known already in a finished task, so Enqueue can refuse without queueing.
Task<GameCenterOperations::Photo> Answered(GameCenterOperations::Photo photo) {
    const TaskSource<GameCenterOperations::Photo> source;
    source.SetResult(std::move(photo));
    return source.GetTask();
}

}  // namespace

GameCenterOperations::GameCenterOperation::GameCenterOperation(host::ServicePlayer player,
                                                               const CancellationToken& token, bool exclusive)
    : player(std::move(player)), exclusive(exclusive) {
    cancellation = token.OnCancelled([this] { Cancel(); });
}

void GameCenterOperations::GameCenterOperation::Complete(Photo result) {
    // The first ending counts. A photo that arrives after a cancellation is ignored, and the slot
    // is not given back twice.
    if (HasEnded()) return;
    // Given back before the result is set, so a caller that goes on from the answer finds the slot
    // free.
    if (!result && exclusive && Instance) Instance->ReleaseExclusive();
    source.SetResult(std::move(result));
}

// A cancelled request ends without a photo, as one that found none.
void GameCenterOperations::GameCenterOperation::Cancel() {
    if (HasEnded()) return;
    if (exclusive && Instance) Instance->ReleaseExclusive();
    source.SetResult(nullptr);
}

Task<GameCenterOperations::Photo> GameCenterOperations::Enqueue(host::ServicePlayer player,
                                                                CancellationToken token, bool exclusive) {
    if (exclusive) {
        LogInfo("The photo of {} is asked for, to be held", player.alias);
        // Tested before an operation exists, so the refused request cannot give back the slot that
        // another one holds.
        if (exclusiveCount_ >= 1) {
            LogWarning("A photo is held already: {} gets none", player.alias);
            return Answered(nullptr);
        }
        AcquireExclusive();
    }
    const auto operation = std::make_shared<GameCenterOperation>(player, token, exclusive);
    Task<Photo> answer = operation->source.GetTask();
    // An exclusive request passes over the cache even if the photo is there, and gets a texture of
    // its own.
    if (const auto cached = byPlayer_.find(player.id); !exclusive && cached != byPlayer_.end()) {
        operation->Complete(cached->second);
        return answer;
    }
    queue_.push_back(operation);
    LogInfo("The photo of {} is queued, {} waiting", player.alias, queue_.size());
    ProcessQueue();
    return answer;
}

// Misuse is logged, not asserted: a debug build would end the game where the player only misses a photo.
void GameCenterOperations::AcquireExclusive() {
    if (exclusiveCount_ >= 1) LogError("The held photo's slot was taken twice");
    exclusiveCount_ = 1;
}

void GameCenterOperations::ReleaseExclusive() {
    if (exclusiveCount_ <= 0) LogError("The held photo's slot was given back while free");
    exclusiveCount_ = 0;
}

void GameCenterOperations::ProcessQueue() {
    if (current_ || processing_.IsRunning()) return;  // a photo is loading, and the queue goes on after it
    processing_ = ProcessQueueAsync();
}

Task<> GameCenterOperations::ProcessQueueAsync() {
    while (true) {
        // Cancelled operations stay in the queue until this point, and are dropped here before a
        // load is spent on them.
        std::erase_if(queue_, [](const OperationPtr& operation) { return operation->HasEnded(); });
        if (queue_.empty()) {
            LogInfo("No photos are waiting");
            co_return;
        }
        // The held photo is the one on the screen now: it goes first.
        if (queue_.size() >= 2 && !queue_.front()->exclusive) {
            const auto exclusive =
                std::find_if(queue_.begin() + 1, queue_.end(),
                             [](const OperationPtr& operation) { return operation->exclusive; });
            // Moves the first exclusive operation to the front and keeps the order of the others:
            // A, B, X, C becomes X, A, B, C.
            if (exclusive != queue_.end()) std::rotate(queue_.begin(), exclusive, exclusive + 1);
        }
        // The operation stays in the queue while its photo loads. Every load takes at least one
        // operation of that player off the queue, so the loop gets to its end once no more are
        // added.
        current_ = queue_.front();
        const host::ServicePlayer player = current_->player;
        const auto cached = byPlayer_.find(player.id);
        if (current_->exclusive || cached == byPlayer_.end()) {
            co_await LoadPhotoAsync(player);
        } else {
            // Cannot happen: a request for a cached photo is answered before it is queued.
            LogError("The cached photo of {} was queued", player.alias);
            current_->Complete(cached->second);
        }
        current_.reset();
    }
}

Task<> GameCenterOperations::LoadPhotoAsync(host::ServicePlayer player) {
    LogInfo("Loading the photo of {}", player.alias);
    const Task<Photo> loading = LoadTextureAsync(player);
    const Photo texture = co_await loading;
    if (texture) {
        CompletePlayer(player, texture);
    } else {
        FailPlayer(player);
    }
}

// Null stands for both a player without a photo and a failed load; a standard exception is logged
// and goes no further, so the queue carries on.
Task<GameCenterOperations::Photo> GameCenterOperations::LoadTextureAsync(host::ServicePlayer player) {
    try {
        const std::optional<Image> image =
            co_await host::Host::Instance->GetGameService().LoadPhotoAsync(player);
        if (!image) co_return nullptr;
        Image small = ResizeImage(*image, GetScaledSize(Point(image->width, image->height)));
        small.density = 1;
        co_return std::make_shared<Texture2D>(GamePlatform::Require().GetGraphicsDevice(), small);
    } catch (const std::exception& error) {
        LogWarning("The photo of {} could not be loaded: {}", player.alias, error.what());
    }
    co_return nullptr;
}

// Answers whether the photo went into the cache. An exclusive operation of the player takes the
// texture for itself, even one that was queued while the photo was loading for a shared request.
bool GameCenterOperations::CompletePlayer(const host::ServicePlayer& player, const Photo& texture) {
    const auto ofPlayer = [&](const OperationPtr& operation) { return operation->player.id == player.id; };
    const auto exclusive = std::ranges::find_if(
        queue_, [&](const OperationPtr& operation) { return ofPlayer(operation) && operation->exclusive; });
    if (exclusive != queue_.end()) {
        // Not cached: the others of this player stay queued and load it again.
        LogInfo("Held photo of {} x {} for {} ({})", texture->GetWidth(), texture->GetHeight(), player.id,
                player.alias);
        const OperationPtr operation = *exclusive;
        queue_.erase(exclusive);
        operation->Complete(texture);
        return false;
    }
    LogInfo("Cached photo of {} x {} for {} ({})", texture->GetWidth(), texture->GetHeight(), player.id,
            player.alias);
    byPlayer_[player.id] = texture;
    // Taken off the queue before any is completed, because a caller that goes on from its answer
    // may call Enqueue and change the queue. Three shared requests for one player are thus served
    // by one load.
    std::vector<OperationPtr> done;
    std::ranges::copy_if(queue_, std::back_inserter(done), ofPlayer);
    std::erase_if(queue_, ofPlayer);
    for (const OperationPtr& operation : done) operation->Complete(texture);
    return true;
}

// Nothing is cached, so a later request loads the photo again.
void GameCenterOperations::FailPlayer(const host::ServicePlayer& player) {
    const auto ofPlayer = [&](const OperationPtr& operation) { return operation->player.id == player.id; };
    const auto exclusive = std::ranges::find_if(
        queue_, [&](const OperationPtr& operation) { return ofPlayer(operation) && operation->exclusive; });
    // A failed exclusive load ends that request alone, and the player's shared ones stay queued
    // for a load of their own. Without an exclusive one, all requests of the player fail together.
    std::vector<OperationPtr> failed;
    if (exclusive != queue_.end()) {
        failed.push_back(*exclusive);
        queue_.erase(exclusive);
    } else {
        std::ranges::copy_if(queue_, std::back_inserter(failed), ofPlayer);
        std::erase_if(queue_, ofPlayer);
    }
    for (const OperationPtr& operation : failed) operation->Complete(nullptr);
}

Point GameCenterOperations::GetScaledSize(Point size) {
    // The divisor is at least 1, so small photos are not enlarged. For 256 x 128 it is 256 / 64 =
    // 4, which gives 64 x 32.
    const float shrink = std::max(static_cast<float>(std::max(size.x, size.y)) / kLongestSide, 1.0f);
    const auto scale = [shrink](int side) {
        // Keeps a very narrow photo from losing a side: 640 x 4 is divided by 10, and the 0.4 that
        // rounds to 0 becomes 1.
        return std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(side) / shrink)));
    };
    return {scale(size.x), scale(size.y)};
}

}  // namespace game
