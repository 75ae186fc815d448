/*
 * Puts the login wrapper behind the FacebookPlatform interface. Init fills wrapper_, and the other
 * calls go straight through it without a test, so making one before Init is undefined behaviour.
 * Session changes come back through the SessionStateChanged event, which Init connects.
 */
#pragma once

#include <optional>

#include "game/services/social/facebook_platform.hpp"
#include "platform/wrappers/wux_facebook_sdk_wrapper.hpp"

namespace game {

/// The social network's login on the host. `Init` comes before everything else.
class FacebookIOS final : public FacebookPlatform {
public:
    void Init(const std::string& appId) override;

    bool HandleOpenUrl(const OpenUrlRequest& request) override {
        return wrapper_->HandleOpenUrl(request.url);
    }
    std::string GetAccessToken() const override { return wrapper_->GetAccessToken(); }
    bool IsSessionOpening() const override { return wrapper_->IsActiveSessionOpening(); }
    bool IsSessionOpen() const override { return wrapper_->IsActiveSessionOpen(); }
    void CloseAndClearToken() override { wrapper_->CloseActiveSessionAndClearTokenInformation(); }
    void CloseSession() override { wrapper_->CloseActiveSession(); }
    void Reauthorize(const std::string& readPermissions, const std::string& publishPermissions) override {
        wrapper_->Reauthorize(readPermissions, publishPermissions);
    }
    bool HasPermission(const std::string& permission) const override {
        return wrapper_->HasPermission(permission);
    }
    bool OpenSession(bool allowLoginUi, const std::string& readPermissions,
                     const std::string& publishPermissions) override {
        return wrapper_->OpenActiveSession(allowLoginUi, readPermissions, publishPermissions);
    }

private:
    /// Tells the wrapper that the game is in front again.
    void OnActivated();

    // Empty until Init makes it with the app id. A second Init keeps the first wrapper, whatever
    // id it is given.
    std::optional<wrappers::WuxFacebookSDKWrapper> wrapper_;
    // Declared after wrapper_, so it is destroyed first and the subscriptions end before the
    // wrapper they listen to.
    Lifetime lifetime_;
};

}  // namespace game
