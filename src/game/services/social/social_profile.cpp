/*
 * Signs the social user in to the profile service and reconciles the saved game with the copy
 * there. Update starts one chain: fetch the user, switch the local save to that user, sign in, let
 * the server judge the save's stamp, then download or upload. Two fields guard it: request_, a
 * weak pointer that marks a request in flight, and userGeneration_, which ClearUser increases so
 * that a coroutine resumed later can drop a reply about the former user. Signing out waits for the
 * chain, tries one more upload and only then gives up the session.
 */
#include "game/services/social/social_profile.hpp"

#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/log.hpp"
#include "base/parse.hpp"
#include "base/utf8.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/build_info.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/platform_services.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {
namespace {

constexpr const char* kSyncTimeKey = "social.syncTime";
constexpr int kSignInAttempts = 3;
constexpr std::size_t kLongestShownReply = 200;

/// A user id is a decimal text above 0.
std::optional<std::int64_t> FindUserId(const Json& user) {
    const std::optional<std::int64_t> id = ParseInteger64(FindString(user, "id").value_or(""));
    // The text "0" parses but gives nothing, which leaves 0 free as the mark for the current user
    // in GetOrFetchAsync.
    return id && *id > 0 ? id : std::nullopt;
}

FormFields WithClientFields(FormFields fields) {
    fields.emplace_back("version", BuildInfo::GetVersionText());
    fields.emplace_back("device", PlatformServices::GetDeviceName());
    return fields;
}

std::uint64_t LiveUserId() {
    return UserSaveSync::Instance->GetCurrentUserId();
}

}  // namespace

void SocialProfile::Initialize() {
    lifetime_ += FacebookService::Instance->StateChanged.Subscribe([this] { OnSessionChanged(); });
    // The login may have come before the saved game.
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { OnSessionChanged(); });
}

void SocialProfile::Dispose() {
    lifetime_.Clear();
    signingOut_ = {};
    synchronizing_ = {};
    progressPresenter_ = nullptr;
}

WebClient SocialProfile::CreateAuthorizedClient() const {
    WebClient client = FacebookService::CreateClient();
    client.bearerToken = session_;
    return client;
}

SocialUserPtr SocialProfile::GetUser(std::int64_t id, const std::string& name) {
    // Refers to the slot itself, so a record made below lands in user_ or in the map; an empty
    // name leaves the known one as it is.
    SocialUserPtr& user = HasUser() && id == GetUserId() ? user_ : users_[id];
    if (!user) user = std::make_shared<SocialUser>(id, name, false);
    if (!name.empty()) user->SetDisplayName(name);
    return user;
}

Task<> SocialProfile::GetOrFetchAsync(std::int64_t id, std::function<void(SocialUserPtr)> callback) {
    // An id of 0 means the current user; without one the coroutine ends and the callback is not
    // called.
    const SocialUserPtr user = id == 0 ? user_ : GetUser(id);
    if (!user) co_return;
    co_await user->GetDisplayNameAsync();
    callback(user);
}

Task<std::vector<SocialUserPtr>> SocialProfile::GetListAsync() {
    if (!friends_.empty()) co_return friends_;
    const int generation = userGeneration_;
    const auto fetching = FacebookService::Instance->GetAsync("/me/friends");
    const std::optional<Json> reply = WebRequestHelper::ReadObject(co_await fetching);
    const Json* list = reply ? FindMember(*reply, "data") : nullptr;
    // A reply is dropped if the user changed meanwhile. Clearing first keeps two overlapping calls
    // from listing each friend twice. An empty list is not remembered, so the next call asks
    // again.
    if (generation == userGeneration_ && list && list->is_array()) {
        friends_.clear();
        for (const Json& entry : *list) {
            if (const auto id = FindUserId(entry))
                friends_.push_back(GetUser(*id, FindString(entry, "name").value_or("")));
        }
    }
    co_return friends_;
}

void SocialProfile::Update() {
    if (IsBusy() || !FacebookService::Instance->IsLoggedIn() || !SaveCoordinator::Instance->IsLoaded())
        return;
    synchronizing_ = SynchronizeAsync();
}

Task<> SocialProfile::SignOutAsync() {
    // A second caller joins the sign-out that is running instead of starting another.
    if (!signingOut_.IsRunning()) signingOut_ = RunSignOutAsync();
    co_await signingOut_;
}

Task<> SocialProfile::PostMessageAsync() {
    if (!IsSessionReady() || pendingMessage_.empty() || !request_.expired()) co_return;
    Subscription progress = ShowProgress("Posting..."_text);
    // The message is taken out as the request is built, so it is posted once and is not kept after
    // a failure.
    const auto posting = PostAsync(
        "/post", {{"id", std::to_string(GetUserId())}, {"message", std::exchange(pendingMessage_, {})}});
    const WebResponse response = co_await posting;
    progress.Reset();
    if (response.status == HttpStatus::kOk) co_return FacebookService::Instance->Refresh();

    // The server's own text is preferred to the transport error; it is masked here and the reason
    // is then cut to 200 code points.
    const std::string reason =
        response.body.empty() ? response.errorText : WebRequestHelper::MaskSecrets(response.GetBodyText());
    PlatformCommands::Instance->ShowAlert(Translate("The message could not be posted:"_text) + " " +
                                          std::string(FirstCodePoints(reason, kLongestShownReply)));
}

Task<> SocialProfile::SubmitRecordAsync(std::string key, std::string value) {
    if (!IsSessionReady() || !request_.expired()) co_return;
    Json record = Json::object();
    record["key"] = key;
    record["value"] = value;
    const auto submitting = PostAsync("/submit", {{"records", DumpJson(Json::array({record}))}});
    const WebResponse response = co_await submitting;
    const std::optional<Json> reply = response.IsGood() ? ParseJson(response.body) : std::nullopt;
    // One record was sent, so anything but an array of one object counts as unconfirmed. What the
    // reply says wins over the sent value: if "7" is sent and "9" comes back, "9" is stored.
    if (!reply || !reply->is_array() || reply->size() != 1 || !reply->front().is_object()) {
        co_return LogWarning("The profile service did not confirm the record '{}'", key);
    }
    records_[FindString(reply->front(), "key").value_or(key)] =
        FindString(reply->front(), "value").value_or(value);
}

std::string SocialProfile::GetRecord(const std::string& key) const {
    const auto found = records_.find(key);
    return found == records_.end() ? std::string() : found->second;
}

Task<> SocialProfile::FetchUserAsync() {
    if (HasUser() || !request_.expired()) co_return;
    const int generation = userGeneration_;
    // This local pointer keeps request_ from expiring until the coroutine ends, so methods that
    // test it hold back until then.
    const auto request = BeginRequest();
    const auto fetching =
        FacebookService::Instance->GetAsync("/me", {{"fields", "id,name,role"}}, request->GetToken());
    const WebResponse response = co_await fetching;
    if (generation != userGeneration_) co_return;

    const std::optional<Json> reply = WebRequestHelper::ReadObject(response);
    const std::optional<std::int64_t> id = reply ? FindUserId(*reply) : std::nullopt;
    if (!id) co_return ReportFailure(response);
    user_ = std::make_shared<SocialUser>(*id, FindString(*reply, "name").value_or(""), true);
    const std::optional<std::string> role = FindString(*reply, "role");
    user_->SetStaff(role == "developer" || role == "tester");
    UserChanged.Raise();
}

Task<> SocialProfile::SignInToServiceAsync() {
    const std::string token = FacebookService::Instance->GetAccessToken();
    if (!HasUser() || token.empty() || !request_.expired()) co_return;
    const int generation = userGeneration_;
    session_.clear();
    SetState(SocialState::SigningIn);

    WebResponse response;
    // Only kServerError leads to another try, at once and at most three in all: two such errors
    // and then a success use all three, while any other status ends the loop right away.
    for (int attempt = 1; attempt <= kSignInAttempts; ++attempt) {
        const auto signingIn = PostAsync("/signin", WithClientFields({{"access_token", token}}));
        response = co_await signingIn;
        if (generation != userGeneration_) co_return;
        if (response.status != HttpStatus::kServerError) break;
    }
    if (const auto reply = WebRequestHelper::ReadObject(response))
        session_ = FindString(*reply, "session").value_or("");
    // It goes into a header, which a control character could end.
    if (std::ranges::any_of(session_, [](unsigned char c) { return c < ' '; })) session_.clear();
    if (session_.empty()) co_return ReportFailure(response);
    StatusReported.Raise(response.status, "Signed in");
}

Task<> SocialProfile::CheckServerSaveAsync() {
    if (!CanSync()) co_return;
    serverCopyIsNewer_ = true;  // until the server says otherwise, nothing may be uploaded over its copy
    const auto checking = ExchangeAsync(SocialState::Checking, "/check",
                                        {{"stamp", std::to_string(UserSaveSync::Instance->GetSyncStamp())}});
    const std::optional<Json> reply = co_await checking;
    // The flag stays true here, so uploads remain blocked until a later check succeeds or
    // ClearUser resets it.
    if (!reply) co_return;
    const std::optional<std::string> status = FindString(*reply, "status");
    if (!status) co_return SetState(SocialState::Failed);
    serverCopyIsNewer_ = status == "newer";

    if (serverCopyIsNewer_) {
        // Taken anew because the player may log out while the question is open; the answer would
        // then belong to another session.
        const int generation = userGeneration_;
        const auto asking = PlatformCommands::Instance->AskAsync(
            Translate("A newer save was found online. Replace the progress on this computer with it?"_text));
        const bool replace = co_await asking;
        if (generation != userGeneration_) co_return;
        if (replace) {
            co_await DownloadSaveAsync();
            co_return;
        }
        // The player kept the local progress, so the upload below may now replace the newer copy.
        serverCopyIsNewer_ = false;
    }
    co_await UploadSaveQuietAsync();
}

Task<> SocialProfile::UploadSaveAsync() {
    // Tested here as well as in UploadSaveQuietAsync, so no progress notice appears for an upload
    // that will not start.
    if (!CanSync() || serverCopyIsNewer_) co_return;
    const Subscription progress = ShowProgress("Saving your progress online..."_text);
    co_await UploadSaveQuietAsync();
}

Task<> SocialProfile::UploadSaveQuietAsync() {
    if (!CanSync() || serverCopyIsNewer_) co_return;
    const std::string save = UserSaveSync::Instance->ExportUserSave(LiveUserId());
    if (save.empty()) co_return SetState(SocialState::Failed);

    const auto uploading = ExchangeAsync(SocialState::Transferring, "/upload", {{"save", save}});
    const std::optional<Json> reply = co_await uploading;
    if (!reply) co_return;
    const std::optional<std::int64_t> stamp = FindInteger(*reply, "stamp");
    // A reply without a stamp counts as a failed upload and leaves the stored sync data alone.
    if (stamp) UserSaveSync::Instance->SetSyncInfo(*stamp, FindString(*reply, "tag").value_or(""));
    SetState(stamp ? SocialState::Done : SocialState::Failed);
}

void SocialProfile::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& /*userWriter*/) {
    // Goes to the shared writer, so the time does not belong to one user's save.
    sharedWriter.SetDateTime(kSyncTimeKey, syncTime_);
}

void SocialProfile::Read(IKeyValueReader& reader) {
    reader.TryGetDateTime(kSyncTimeKey, syncTime_, {});
}

void SocialProfile::OnSessionChanged() {
    // GameManager changes come here too, so a user already known must not start another
    // synchronisation. While a login is running neither branch applies.
    if (FacebookService::Instance->IsLoggedIn()) {
        if (!HasUser()) Update();
    } else if (!FacebookService::Instance->IsLoggingIn()) {
        ClearUser();
    }
}

void SocialProfile::ClearUser() {
    // Increased first, so that a coroutine woken by the cancellation already sees another
    // generation. UserChanged comes last, when everything of the old user is cleared, and only if
    // there was one; repeated calls raise nothing more.
    ++userGeneration_;
    if (const auto request = request_.lock()) request->Cancel();
    session_.clear();
    serverCopyIsNewer_ = false;
    friends_.clear();
    records_.clear();
    SetState(SocialState::Idle);
    if (std::exchange(user_, nullptr)) UserChanged.Raise();
}

void SocialProfile::SetState(SocialState state) {
    // The exchange gives the old state, so setting the same one twice raises the event once.
    if (std::exchange(state_, state) != state) StateChanged.Raise(state);
}

void SocialProfile::ReportFailure(const WebResponse& response) {
    const std::string reason = response.errorText.empty() ? "the reply makes no sense" : response.errorText;
    LogWarning("A request of the social profile failed: {}", reason);
    SetState(SocialState::Failed);
    StatusReported.Raise(response.status, Translate("Could not synchronise:"_text) + " " + reason);
}

bool SocialProfile::IsBusy() const {
    return synchronizing_.IsRunning() || signingOut_.IsRunning() || !request_.expired();
}

bool SocialProfile::CanSync() const {
    // Leaves out synchronizing_, unlike IsBusy, because the steps of that very run call it.
    // cmp_equal compares signed with unsigned by value: -1 does not equal 18446744073709551615, as
    // it would after a conversion.
    return IsSessionReady() && SaveCoordinator::Instance->IsLoaded() && request_.expired() &&
           std::cmp_equal(GetUserId(), LiveUserId());
}

Subscription SocialProfile::ShowProgress(const char* textKey) const {
    return progressPresenter_ ? progressPresenter_(textKey) : Subscription();
}

std::shared_ptr<CancellationSource> SocialProfile::BeginRequest() {
    auto request = std::make_shared<CancellationSource>();
    // request_ is weak, so the returned pointer alone keeps the request marked as running; a
    // caller that drops it frees the slot.
    request_ = request;
    return request;
}

Task<> SocialProfile::SynchronizeAsync() {
    co_await NextFrame();  // from here on IsBusy holds, whatever the steps below set off
    if (!FacebookService::Instance->IsLoggedIn()) co_return;
    if (!IsSessionReady()) {
        SetState(SocialState::SigningIn);
        co_await FetchUserAsync();
        if (!HasUser()) co_return;
        // Comes before signing in to the service, since CanSync demands that the live save belongs
        // to the social user.
        if (!UserSaveSync::Instance->SwitchUser(static_cast<std::uint64_t>(GetUserId()))) {
            // A known user would be switched to by the next load, behind the player's back.
            ClearUser();
            co_return SetState(SocialState::Failed);
        }
        co_await SignInToServiceAsync();
    }
    co_await CheckServerSaveAsync();
}

Task<> SocialProfile::RunSignOutAsync() {
    // A running synchronisation is awaited first, because its request would make CanSync false and
    // skip the upload. The upload needs the session, so it comes before LogOut and ClearUser.
    if (synchronizing_.IsRunning()) co_await synchronizing_;
    co_await UploadSaveAsync();
    FacebookService::Instance->LogOut(false);
    ClearUser();
    UserSaveSync::Instance->SwitchUser(UserSaveSync::kAnonymous);
    MainGame::Instance->RequestMenuReload();
}

Task<> SocialProfile::DownloadSaveAsync() {
    if (!CanSync()) co_return SetState(SocialState::Failed);
    const auto downloading = ExchangeAsync(SocialState::Transferring, "/download", {});
    const std::optional<Json> reply = co_await downloading;
    if (!reply) co_return;

    const Json* save = FindMember(*reply, "save");
    const std::optional<std::int64_t> stamp = FindInteger(*reply, "stamp");
    // RestoreUserSave stands last in the test, so the local save is touched only by a complete
    // reply. After a failure serverCopyIsNewer_ stays true and keeps uploads from overwriting the
    // newer copy.
    if (!stamp || !save || !save->is_object() ||
        !UserSaveSync::Instance->RestoreUserSave(LiveUserId(), *save)) {
        co_return SetState(SocialState::Failed);
    }
    serverCopyIsNewer_ = false;
    UserSaveSync::Instance->SetSyncInfo(*stamp, FindString(*reply, "tag").value_or(""));
    SetState(SocialState::Done);
    UserSaveSync::ShowRestoredNotice();
}

Task<WebResponse> SocialProfile::PostAsync(std::string path, FormFields fields) {
    const auto request = BeginRequest();
    const auto sending = WebRequestHelper::SendAsync(CreateAuthorizedClient(), WebMethod::Post,
                                                     ServiceSettings::GetProfileUrl() + path,
                                                     WebContent::Form(fields), request->GetToken());
    const WebResponse response = co_await sending;
    // The local pointer may live on with the coroutine's frame, so the slot is freed by hand;
    // ExchangeAsync tests CanSync right after and would otherwise discard the reply.
    request_.reset();
    LogInfo("Profile service, {}: {}", path, response.ToString());
    co_return response;
}

// The frame of the three requests about the save. Gives nothing for a failure, which it has reported, and for
// a reply that is no longer about the live user.
Task<std::optional<Json>> SocialProfile::ExchangeAsync(SocialState state, std::string path,
                                                       FormFields fields) {
    const int generation = userGeneration_;
    fields.emplace_back("id", std::to_string(GetUserId()));
    fields.emplace_back("session", session_);
    fields.emplace_back("first_seen", std::to_string(UserSaveSync::Instance->GetFirstSeenTicks()));
    const auto posting = PostAsync(path, WithClientFields(std::move(fields)));
    SetState(state);
    const WebResponse response = co_await posting;
    if (generation != userGeneration_ || !CanSync()) co_return std::nullopt;

    syncTime_ = Calendar::Now();
    if (response.status == HttpStatus::kUnauthorized) session_.clear();  // the next Update signs in again
    std::optional<Json> reply = WebRequestHelper::ReadObject(response);
    if (reply) {
        StatusReported.Raise(response.status, path);
    } else {
        // This also sets the Failed state, so callers that get nothing just return.
        ReportFailure(response);
    }
    co_return reply;
}

}  // namespace game
