/*
 * Keeps the login to the social network and runs the requests and picture downloads that depend on
 * it. A change of the session goes through Refresh, which tells listeners, ends a running login
 * and lets the queued requests run. Requests stay in a map by key until they become idle, so one
 * that could not finish gets another run after the next login. Pictures have a queue of their own,
 * fetched one at a time, and their results, failures included, go into a cache.
 */
#include "game/services/social/facebook_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/encoding.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/platform/platform_capabilities.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {
namespace {

constexpr TimeSpan kRequestTimeout = TimeSpan::FromSeconds(5);
constexpr TimeSpan kConnectTimeout = TimeSpan::FromSeconds(1);
// 2 << 20 is 2,097,152 bytes, or 2 MiB; only the picture download uses this limit.
constexpr std::size_t kPictureSizeLimit = std::size_t{2} << 20;

}  // namespace

FacebookService::FacebookService(Game& game, std::string appId, std::string readPermissions)
    : PassiveComponent(game), appId_(std::move(appId)), readPermissions_(std::move(readPermissions)) {}

void FacebookService::Initialize() {
    // The age gate always answers on a later frame.
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { TryCreatePlatform(); });
    TryCreatePlatform();
}

void FacebookService::Dispose() {
    // Ends the subscription to the platform's event while the platform still exists; the reset
    // below destroys it.
    lifetime_.Clear();
    requests_.clear();
    pictures_.clear();
    platform_.reset();
}

std::string FacebookService::GetAccessToken() const {
    return IsLoggedIn() ? platform_->GetAccessToken() : std::string();
}

bool FacebookService::HandleOpenUrl(const OpenUrlRequest& request) {
    return platform_ && platform_->HandleOpenUrl(request);
}

void FacebookService::Login(bool allowUi, const std::string& permission) {
    // Set before the platform is called, so that a session change raised during that call already
    // finds a login to end. The posted EndLogin then sees the flag cleared and does not raise
    // LoginEnded twice.
    loginRunning_ = true;
    if (IsLoggedIn()) {
        if (allowUi && !permission.empty() && !platform_->HasPermission(permission)) {
            platform_->Reauthorize(readPermissions_, permission);
        }
    } else if (platform_ && !IsLoggingIn()) {
        platform_->OpenSession(allowUi, readPermissions_, permission);
    }
    // A login that had nothing to do brings no change of state, and must end all the same.
    lifetime_ += MainThread::Post([this] { EndLogin(); });
}

void FacebookService::LogOut(bool keepToken) {
    if (!platform_) return;
    if (keepToken) {
        platform_->CloseSession();
    } else {
        platform_->CloseAndClearToken();
    }
    Refresh();
}

void FacebookService::Refresh() {
    // A picture that failed may only have lacked a token.
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second; });
    StateChanged.Raise();
    EndLogin();
}

WebClient FacebookService::CreateClient() {
    WebClient client;
    client.timeout = kRequestTimeout;
    client.connectTimeout = kConnectTimeout;
    return client;
}

// Puts the token after the caller's fields: /me with fields=id becomes
// /me?fields=id&access_token=... behind the base address.
std::optional<std::string> FacebookService::BuildAddress(const std::string& path, FormFields query) const {
    const std::string token = GetAccessToken();
    if (token.empty()) return std::nullopt;
    query.emplace_back("access_token", token);
    return ServiceSettings::GetSocialUrl() + path + "?" + WebContent::EncodeFields(query);
}

Task<WebResponse> FacebookService::GetAsync(std::string path, FormFields query, CancellationToken token) {
    if (const auto address = BuildAddress(path, std::move(query))) {
        return WebRequestHelper::SendAsync(CreateClient(), WebMethod::Get, *address, {}, std::move(token));
    }
    WebResponse refusal;
    refusal.errorText = "Nobody is logged in";
    const TaskSource<WebResponse> result;
    result.SetResult(std::move(refusal));
    return result.GetTask();
}

void FacebookService::Enqueue(const std::string& key, SocialRequest request) {
    // Indexing makes an empty slot for a new key, so replaced is null then. An old request that is
    // already idle has nothing left to fail.
    const auto replaced = std::exchange(requests_[key], std::make_shared<SocialRequest>(std::move(request)));
    if (replaced && replaced->GetState() != SocialRequest::State::Idle)
        replaced->Fail("a newer one took its place");
    lifetime_ += MainThread::Post([this] { RunRequests(); });
}

Task<std::shared_ptr<Texture2D>> FacebookService::GetPictureAsync(std::string userKey, PictureKind kind,
                                                                  bool isLocalUser) {
    const PictureRequest request{{std::move(userKey), kind}, isLocalUser, {}};
    if (const auto cached = pictures_.find(request.key); cached != pictures_.end()) {
        request.result.SetResult(cached->second);
        return request.result.GetTask();
    }
    // A second request for the same picture shares the result of the queued one; its isLocalUser
    // is ignored, so it does not move the entry forward.
    const auto queued = std::ranges::find(pictureQueue_, request.key, &PictureRequest::key);
    if (queued != pictureQueue_.end()) return queued->result.GetTask();

    pictureQueue_.push_back(request);
    SchedulePicturePass();
    return request.result.GetTask();
}

void FacebookService::PictureLoaded(const std::string& userKey, PictureKind kind,
                                    std::shared_ptr<Texture2D> texture) {
    const PictureKey key(userKey, kind);
    // Cached before the waiting result is set, so code resumed by it finds the picture when it
    // asks again. A null texture is stored as well and stops further fetches until Refresh drops
    // it.
    pictures_[key] = texture;
    const auto queued = std::ranges::find(pictureQueue_, key, &PictureRequest::key);
    if (queued == pictureQueue_.end()) return;
    queued->result.SetResult(std::move(texture));
    pictureQueue_.erase(queued);
}

void FacebookService::PictureFailed(const std::string& userKey, PictureKind kind) {
    PictureLoaded(userKey, kind, nullptr);
}

void FacebookService::TryCreatePlatform() {
    if (platform_ || !PlatformCapabilities::IsSocialAvailable()) return;
    platform_ = PlatformFactory::Current().facebook.Create();
    if (!platform_) return;
    // Subscribed before Init, which raises the event itself; a later subscription would miss it.
    lifetime_ += platform_->SessionStateChanged.Subscribe([this] { Refresh(); });
    platform_->Init(appId_);
    Login(false, "");
}

void FacebookService::EndLogin() {
    // While the session is opening nothing ends; the change of state that follows comes back here
    // through Refresh.
    if (IsLoggingIn()) return;
    if (std::exchange(loginRunning_, false)) LoginEnded.Raise();
    if (!requests_.empty()) lifetime_ += MainThread::Post([this] { RunRequests(); });
}

void FacebookService::RunRequests() {
    const auto waiting = requests_;  // handlers may queue more
    for (const auto& [key, request] : waiting) {
        if (request->GetState() != SocialRequest::State::Idle) lifetime_ += RunRequestAsync(key, request);
    }
}

Task<> FacebookService::RunRequestAsync(std::string key, std::shared_ptr<SocialRequest> request) {
    co_await request->ExecutePendingAsync();
    const auto entry = requests_.find(key);
    const bool ended = request->GetState() == SocialRequest::State::Idle;
    // A request replaced during its run must not remove its successor, so the entry is erased only
    // if it still holds this one. One that is not idle stays for a later RunRequests.
    if (ended && entry != requests_.end() && entry->second == request) requests_.erase(entry);
}

void FacebookService::SchedulePicturePass() {
    lifetime_ += MainThread::Post([this] { lifetime_ += ProcessPictureQueueAsync(); });
}

// One picture at a time: the local user's first, then in the order asked for.
Task<> FacebookService::ProcessPictureQueueAsync() {
    if (pictureInProgress_ || pictureQueue_.empty()) co_return;
    const auto local = std::ranges::find(pictureQueue_, true, &PictureRequest::isLocalUser);
    // The key is copied because the queue may grow or move during the fetch. With A, B and C
    // queued and B the local user's, the order is B, A, C.
    const PictureKey key = (local == pictureQueue_.end() ? pictureQueue_.front() : *local).key;

    pictureInProgress_ = true;
    const Task<> fetching = FetchPictureInfoAsync(key.first, key.second);
    co_await fetching;
    pictureInProgress_ = false;
    // The entry stays queued until PictureLoaded removes it, so each path of the fetch has to end
    // there or in PictureFailed; otherwise the next pass would pick the same picture again.
    SchedulePicturePass();
}

Task<> FacebookService::FetchPictureInfoAsync(std::string userKey, PictureKind kind) {
    const auto fetching = GetAsync("/" + UrlEncode(userKey, "-_") + "/picture",
                                   {{"type", std::to_string(static_cast<int>(kind))}});
    const std::optional<Json> reply = WebRequestHelper::ReadObject(co_await fetching);
    const Json* data = reply ? FindMember(*reply, "data") : nullptr;
    const std::optional<std::string> address = data ? FindString(*data, "url") : std::nullopt;
    // A reply marked is_silhouette counts as no picture. An address implies that data was found,
    // which lets the second test dereference it.
    if (!address || FindBoolean(*data, "is_silhouette").value_or(false))
        co_return PictureFailed(userKey, kind);

    const Task<> loading = LoadPictureAsync(userKey, kind, *address);
    co_await loading;
}

// The address comes from a reply and may be anybody's, so it gets no token.
Task<> FacebookService::LoadPictureAsync(std::string userKey, PictureKind kind, std::string address) {
    WebClient client = CreateClient();
    client.replyLimit = kPictureSizeLimit;
    const auto downloading = WebRequestHelper::SendAsync(client, WebMethod::Get, std::move(address));
    const WebResponse response = co_await downloading;
    PictureLoaded(userKey, kind, WebRequestHelper::ReadTexture(response));
}

}  // namespace game
