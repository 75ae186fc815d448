#pragma once

#include <string>

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// An address that another application asked the game to open.
struct OpenUrlRequest {
    std::string url;
    std::string sourceApplication;
    std::string annotation;
};

/// The platform's side of the social network's login. Permissions are comma-separated lists.
class FacebookPlatform {
public:
    virtual ~FacebookPlatform() = default;

    /// Raised by Init, and on every change, a cancelled login included.
    Event<> SessionStateChanged;

    virtual bool HandleOpenUrl(const OpenUrlRequest& request) = 0;
    virtual std::string GetAccessToken() const = 0;
    /// True from OpenSession until the login has ended either way.
    virtual bool IsSessionOpening() const = 0;
    virtual bool IsSessionOpen() const = 0;
    virtual void CloseAndClearToken() = 0;
    virtual void CloseSession() = 0;
    virtual void Reauthorize(const std::string& readPermissions, const std::string& publishPermissions) = 0;
    virtual bool HasPermission(const std::string& permission) const = 0;
    /// Without the login UI it only opens a session whose token is stored.
    virtual bool OpenSession(bool allowLoginUi, const std::string& readPermissions,
                             const std::string& publishPermissions) = 0;
    virtual void Init(const std::string& appId) = 0;
};

}  // namespace game
