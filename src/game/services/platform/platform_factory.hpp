#pragma once

#include <functional>
#include <memory>

#include "base/task.hpp"
#include "game/services/web/web_request.hpp"

namespace game {

class CommandsPlatform;
class FacebookPlatform;
class FusePlatform;
class LeaderboardPlatform;
class NotificationPlatform;
class OffersPlatform;
class SharePlatform;
class StorePlatform;
class TermsPlatform;
class VibrationPlatform;

/// Makes one kind of platform object, or none while it has not been told how.
template <class Platform>
class PlatformMaker {
public:
    void Set(std::function<std::unique_ptr<Platform>()> make) { make_ = std::move(make); }
    template <class Implementation>
    void Use() {
        Set([] { return std::make_unique<Implementation>(); });
    }
    std::unique_ptr<Platform> Create() const { return make_ ? make_() : nullptr; }

private:
    std::function<std::unique_ptr<Platform>()> make_;
};

/// Where the services get their platform objects. Fill it in before the game is made. A service that gets
/// none switches itself off, except the store, which is then simulated.
struct PlatformFactory {
    static PlatformFactory& Current();

    PlatformMaker<CommandsPlatform> commands;
    PlatformMaker<FacebookPlatform> facebook;
    PlatformMaker<FusePlatform> fuse;
    PlatformMaker<LeaderboardPlatform> leaderboards;
    PlatformMaker<NotificationPlatform> notifications;
    PlatformMaker<OffersPlatform> offers;
    PlatformMaker<SharePlatform> share;
    PlatformMaker<StorePlatform> store;
    PlatformMaker<TermsPlatform> terms;
    PlatformMaker<VibrationPlatform> vibration;

    /// Sends a request and gives its status and body, or status 0 with the reason in the error text. It may
    /// follow redirects to http and https only. It may also throw, OperationCancelled included.
    std::function<Task<WebResponse>(WebRequest, CancellationToken)> sendWebRequest;
};

}  // namespace game
