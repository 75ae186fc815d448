#include "game/services/ios/game_center_operations.hpp"

#include <algorithm>
#include <cmath>

#include "framework/game/game_platform.hpp"
#include "host/host.hpp"

namespace game {
namespace {

constexpr float kLongestSide = 64;  // pixels

}  // namespace

Task<GameCenterOperations::Photo> GameCenterOperations::Enqueue(host::ServicePlayer player,
                                                                CancellationToken token, bool exclusive) {
    if (exclusive && std::exchange(exclusiveTaken_, true)) co_return nullptr;
    // Also when this task is dropped half-way.
    Photo photo;
    const Subscription freeSlot = Subscription::OnReset([exclusive, &photo] {
        if (exclusive && !photo && Instance) Instance->ReleaseExclusive();
    });

    const TaskSource<Photo> source;
    const Subscription cancellation = token.OnCancelled([&source] { source.SetResult(nullptr); });
    queue_.insert(exclusive ? queue_.begin() : queue_.end(),
                  GameCenterOperation{std::move(player), source, exclusive});
    if (!processing_.IsRunning()) processing_ = ProcessQueue();
    const Task<Photo> loaded = source.GetTask();
    photo = co_await loaded;
    co_return photo;
}

Task<> GameCenterOperations::ProcessQueue() {
    while (!queue_.empty()) {
        const GameCenterOperation current = std::move(queue_.front());
        queue_.pop_front();
        if (current.source.IsCompleted()) continue;

        Photo photo = current.exclusive ? nullptr : byPlayer_[current.player.id];
        if (!photo) photo = co_await LoadPhotoAsync(current.player);
        if (!current.exclusive) byPlayer_[current.player.id] = photo;
        current.source.SetResult(photo);
    }
}

Task<GameCenterOperations::Photo> GameCenterOperations::LoadPhotoAsync(host::ServicePlayer player) {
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

Point GameCenterOperations::GetScaledSize(Point size) {
    const float shrink = std::max(static_cast<float>(std::max(size.x, size.y)) / kLongestSide, 1.0f);
    const auto scale = [shrink](int side) {
        return std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(side) / shrink)));
    };
    return {scale(size.x), scale(size.y)};
}

}  // namespace game
