#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/services/social/facebook_platform.hpp"
#include "game/services/social/social_request.hpp"

namespace framework {
class Texture2D;
}

namespace game {

enum class PictureKind { Square = 0, Large = 1 };

/// The social network: its login, its queue of requests and its users' pictures.
/// Nothing of it works before the player has passed the age gate.
class FacebookService final : public PassiveComponent<FacebookService> {
public:
    static constexpr const char* kPublishPermission = "publish";

    FacebookService(Game& game, std::string appId, std::string readPermissions);

    void Initialize() override;
    void Dispose() override;

    /// The session may have opened or closed.
    Event<> StateChanged;
    /// Follows every Login, also one that failed or was cancelled.
    Event<> LoginEnded;

    bool HasPlatform() const { return platform_ != nullptr; }
    bool IsLoggedIn() const { return platform_ && platform_->IsSessionOpen(); }
    bool IsLoggingIn() const { return platform_ && platform_->IsSessionOpening(); }
    /// Empty while logged out.
    std::string GetAccessToken() const;
    bool HandleOpenUrl(const OpenUrlRequest& request);

    /// `permission` is a publish permission to ask for besides the read permissions; it may be empty.
    void Login(bool allowUi, const std::string& permission);
    void LogOut(bool keepToken);
    /// Looks at the session again and raises StateChanged.
    void Refresh();

    /// How every request to the social network and the profile service is sent.
    static WebClient CreateClient();
    /// The address of a path of the social network, with the access token; nothing without a token.
    std::optional<std::string> BuildAddress(const std::string& path, FormFields query = {}) const;
    /// GETs such an address. Without a token nothing is sent and the response is a failure.
    Task<WebResponse> GetAsync(std::string path, FormFields query = {}, CancellationToken token = {});

    /// Queues a request. One that still waits under the same key fails and is replaced.
    void Enqueue(const std::string& key, SocialRequest request);

    /// The user's picture, from the cache or the queue; null when there is none.
    Task<std::shared_ptr<Texture2D>> GetPictureAsync(std::string userKey, PictureKind kind, bool isLocalUser);
    void PictureLoaded(const std::string& userKey, PictureKind kind, std::shared_ptr<Texture2D> texture);
    void PictureFailed(const std::string& userKey, PictureKind kind);

private:
    using PictureKey = std::pair<std::string, PictureKind>;
    struct PictureRequest {
        PictureKey key;
        bool isLocalUser = false;
        TaskSource<std::shared_ptr<Texture2D>> result;
    };

    void TryCreatePlatform();
    void EndLogin();
    void RunRequests();
    Task<> RunRequestAsync(std::string key, std::shared_ptr<SocialRequest> request);
    void SchedulePicturePass();
    Task<> ProcessPictureQueueAsync();
    Task<> FetchPictureInfoAsync(std::string userKey, PictureKind kind);
    Task<> LoadPictureAsync(std::string userKey, PictureKind kind, std::string address);

    std::string appId_;
    std::string readPermissions_;
    std::unique_ptr<FacebookPlatform> platform_;
    bool loginRunning_ = false;
    std::map<std::string, std::shared_ptr<SocialRequest>> requests_;
    std::map<PictureKey, std::shared_ptr<Texture2D>> pictures_;  // null for one that failed
    std::vector<PictureRequest> pictureQueue_;
    bool pictureInProgress_ = false;
    Lifetime lifetime_;
};

}  // namespace game
