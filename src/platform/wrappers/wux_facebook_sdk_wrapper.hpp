#pragma once

#include <string>

#include "host/services/social_client.hpp"
#include "platform/wrappers/prelude.hpp"

namespace wrappers {

/// The game's way to the social network's login. It only forwards.
class WuxFacebookSDKWrapper {
public:
    WuxFacebookSDKWrapper(std::string serverUrl, std::string appId)
        : client_(std::move(serverUrl), std::move(appId)) {
        LogInfo("WuxFacebookSDK, init");
    }

    Event<>& FacebookSessionStateChanged() { return client_.SessionStateChanged; }

    bool OpenActiveSession(bool allowLoginUi, const std::string& readPermissions,
                           const std::string& publishPermissions) {
        return client_.OpenSession(allowLoginUi, readPermissions + ',' + publishPermissions);
    }
    void Reauthorize(const std::string& readPermissions, const std::string& publishPermissions) {
        client_.RequestPermissions(readPermissions + ',' + publishPermissions);
    }
    bool HasPermission(const std::string& permission) const { return client_.HasPermission(permission); }

    void CloseActiveSession() { client_.CloseSession(false); }
    void CloseActiveSessionAndClearTokenInformation() { client_.CloseSession(true); }
    bool IsActiveSessionOpen() const { return client_.IsOpen(); }
    bool IsActiveSessionOpening() const { return client_.IsOpening(); }
    const std::string& GetAccessToken() const { return client_.GetAccessToken(); }

    // The login never leaves the game, so no address comes back from it and an activation ends nothing.
    bool HandleOpenUrl(const std::string& /*url*/) const { return false; }
    void HandleApplicationDidBecomeActive() const {}

private:
    SocialClient client_;
};

}  // namespace wrappers
