#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/core/save/persistable.hpp"
#include "game/services/social/social_user.hpp"
#include "game/services/web/web_request.hpp"

namespace game {

enum class SocialState { Idle = 0, SigningIn = 1, Checking = 2, Transferring = 3, Done = 4, Failed = 5 };

/// The signed-in social user, and the copy of their save on the profile service.
///
/// After a login it fetches the user, switches the save to them, signs in to the profile service and brings
/// the two copies of the save into line. One request runs at a time, and none of the tasks fails.
class SocialProfile final : public PassiveComponent<SocialProfile>, public IPersistable {
public:
    /// Shows a busy popup with a translated text, until the handle is dropped.
    using ProgressPresenter = std::function<Subscription(const std::string& textKey)>;

    explicit SocialProfile(Game& game) : PassiveComponent(game) {}

    void Initialize() override;
    void Dispose() override;

    Event<SocialState> StateChanged;
    /// With a request's HTTP status (0 when there is none yet) and a text about it.
    Event<int, const std::string&> StatusReported;
    Event<> UserChanged;

    SocialState GetState() const { return state_; }
    bool HasUser() const { return user_ != nullptr; }
    /// 0 when there is none.
    std::int64_t GetUserId() const { return user_ ? user_->GetId() : 0; }
    /// Null when there is none.
    const SocialUserPtr& GetLocalUser() const { return user_; }
    /// Whether the user is signed in to the profile service.
    bool IsSessionReady() const { return HasUser() && !session_.empty(); }
    /// The profile service's sign-in value. A secret: only for hiding it from the log.
    const std::string& GetSignInValue() const { return session_; }
    /// A client whose requests prove to the profile service who sends them.
    WebClient CreateAuthorizedClient() const;
    void SetProgressPresenter(ProgressPresenter presenter) { progressPresenter_ = std::move(presenter); }

    /// The one record of that user. A name that is not empty replaces the known one.
    SocialUserPtr GetUser(std::int64_t id, const std::string& name = {});
    /// Calls back with that user's record once its name is known or cannot be; id 0 is the local user.
    Task<> GetOrFetchAsync(std::int64_t id, std::function<void(SocialUserPtr)> callback);
    /// The local user's friends.
    Task<std::vector<SocialUserPtr>> GetListAsync();

    using GameComponent::Update;
    /// Brings the cloud save up to date, if the player is logged in and nothing else is running.
    void Update();
    /// Uploads, logs out, and goes back to the progress made without an account. It runs to its end even
    /// when the task is dropped.
    Task<> SignOutAsync();

    void SetPendingMessage(std::string message) { pendingMessage_ = std::move(message); }
    Task<> PostMessageAsync();
    /// Stores one value on the profile service; GetRecord then has what the service answered.
    Task<> SubmitRecordAsync(std::string key, std::string value);
    std::string GetRecord(const std::string& key) const;

    Task<> FetchUserAsync();
    Task<> SignInToServiceAsync();
    /// Offers the server's copy when it is newer, and otherwise uploads.
    Task<> CheckServerSaveAsync();
    Task<> UploadSaveAsync();
    Task<> UploadSaveQuietAsync();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    /// Leaves the live session alone, since switching users reloads every model.
    void Read(IKeyValueReader& reader) override;

private:
    void OnSessionChanged();
    void ClearUser();
    void SetState(SocialState state);
    void ReportFailure(const WebResponse& response);
    bool IsBusy() const;
    bool CanSync() const;
    Subscription ShowProgress(const char* textKey) const;
    std::shared_ptr<CancellationSource> BeginRequest();

    Task<> SynchronizeAsync();
    Task<> RunSignOutAsync();
    Task<> DownloadSaveAsync();
    Task<WebResponse> PostAsync(std::string path, FormFields fields);
    Task<std::optional<Json>> ExchangeAsync(SocialState state, std::string path, FormFields fields);

    SocialUserPtr user_;
    std::string session_;  // a secret: never logged, never saved
    SocialState state_ = SocialState::Idle;
    DateTime syncTime_;
    bool serverCopyIsNewer_ = false;
    std::string pendingMessage_;
    std::map<std::int64_t, SocialUserPtr> users_;
    std::vector<SocialUserPtr> friends_;
    std::map<std::string, std::string> records_;
    ProgressPresenter progressPresenter_;
    /// Held by the running request, so it expires however that ends.
    std::weak_ptr<CancellationSource> request_;
    /// Counts changes of user; a reply that was asked for before one is dropped.
    int userGeneration_ = 0;
    Task<> synchronizing_;
    Task<> signingOut_;
    Lifetime lifetime_;
};

}  // namespace game
