#include "host/services/social_client.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/data_folder.hpp"
#include "host/host.hpp"
#include "host/services/game_service_views.hpp"
#include "host/views/modal_presenter.hpp"

namespace host {
namespace {

constexpr const char* kTokens = "tokens";  // by server, so that one's token is never sent to another
constexpr const char* kTokenField = "access_token";
constexpr TimeSpan kTimeout = TimeSpan::FromSeconds(5);

constexpr std::size_t kMostAccountsShown = 16;
constexpr int kColumns = 4;
constexpr float kAccountHeight = 52;  // points
constexpr float kAccountGap = 10;

struct Account {
    std::string id;
    std::string name;
};

std::vector<Account> ReadAccounts(const Json& reply) {
    std::vector<Account> accounts;
    const Json* list = FindMember(reply, "data");
    for (const Json& entry : list ? *list : Json::array()) {
        const auto id = FindString(entry, "id");
        if (id && accounts.size() < kMostAccountsShown)
            accounts.push_back({*id, FindString(entry, "name").value_or(*id)});
    }
    return accounts;
}

/// Answers the account's id, an empty text for a new account, or nothing.
Task<std::optional<std::string>> PickAccount(const std::vector<Account>& accounts) {
    const TaskSource<std::optional<std::string>> picked;
    auto sheet = std::make_shared<Sheet>(Host::Localize("Who is playing?"_text));
    const int count = static_cast<int>(accounts.size());
    const int columns = std::min(count, count > 2 * kColumns ? kColumns : 2);
    const int rows = (count + columns - 1) / columns;
    const Box area = sheet->Reserve(static_cast<float>(rows) * (kAccountHeight + kAccountGap));
    const Vector2 step((area.width + kAccountGap) / static_cast<float>(columns),
                       kAccountHeight + kAccountGap);

    View* first = nullptr;
    for (int index = 0; index < count; ++index) {
        const Vector2 at = area.GetOrigin() + step * Vector2(index % columns, index / columns);
        View& button =
            sheet->Add<Button>(Box{at.x, at.y, step.x - kAccountGap, kAccountHeight}, accounts[index].name,
                               palette::kGreen, [view = sheet.get(), picked, id = accounts[index].id] {
                                   view->Dismiss();
                                   picked.SetResult(id);
                               });
        if (!first) first = &button;
    }
    sheet->AddChoices(
        {{Host::Localize("Cancel"_text), palette::kBlue, [picked] { picked.SetResult(std::nullopt); }},
         {Host::Localize("New account"_text), palette::kBlue, [picked] { picked.SetResult(std::string()); }}},
        0);
    sheet->SetFocus(*first);
    Host::Instance->GetModals().Present(std::move(sheet));
    return picked.GetTask();
}

Task<std::optional<std::string>> AskForName() {
    const TaskSource<std::optional<std::string>> named;
    Host::Instance->GetModals().Present(
        CreateNamePrompt(Host::Localize("New account"_text),
                         Host::Localize("Each account on this computer keeps its own progress."_text),
                         Host::Localize("Create"_text),
                         [named](const std::optional<std::string>& name) { named.SetResult(name); }));
    return named.GetTask();
}

void TellOfFailure() {
    Host::Instance->GetModals().Present(
        CreateAlert({}, Host::Localize("Signing in did not work. Please try again later."_text),
                    {Host::Localize("OK"_text)}, {}));
}

}  // namespace

SocialClient::SocialClient(std::string serverUrl, std::string appId)
    : serverUrl_(std::move(serverUrl)),
      appId_(std::move(appId)),
      state_(DataFolder::Get() / "host/social_session.json") {}

bool SocialClient::OpenSession(bool allowLoginUi, const std::string& permissions) {
    if (IsOpen() || IsOpening()) return IsOpen();
    permissions_ = permissions;
    accessToken_ = FindString(state_.GetTable(kTokens), serverUrl_).value_or("");
    if (IsOpen()) {
        Announce();
    } else if (allowLoginUi) {
        login_ = LogInAsync();
    }
    return IsOpen();
}

void SocialClient::RequestPermissions(const std::string& permissions) {
    if (IsOpen()) permissions_ += ',' + permissions;
    Announce();
}

bool SocialClient::HasPermission(std::string_view permission) const {
    return IsOpen() && std::ranges::any_of(Split(permissions_, ","), [&](std::string_view granted) {
               return Trim(granted) == permission;
           });
}

void SocialClient::CloseSession(bool clearToken) {
    if (clearToken) {
        if (IsOpen())
            lifetime_ +=
                Host::Instance->GetHttp().SendAsync(CreatePost("/logout", kTokenField, accessToken_));
        StoreToken({});
    }
    login_ = {};
    accessToken_.clear();
    Announce();
}

Task<> SocialClient::LogInAsync() {
    try {
        const std::string id = co_await ChooseAccountAsync();
        if (!id.empty()) {
            const Json reply = co_await AskAsync(CreatePost("/login", "id", id));
            accessToken_ = FindString(reply, kTokenField).value_or("");
            if (!IsOpen()) throw std::runtime_error("the reply holds no token");
            StoreToken(accessToken_);
        }
    } catch (const std::runtime_error& error) {
        LogWarning("The social login failed: {}", error.what());
        TellOfFailure();
    }
    Announce();
}

Task<std::string> SocialClient::ChooseAccountAsync() {
    const HttpRequest listing{.url = serverUrl_ + "/accounts", .timeout = kTimeout};
    const Json listed = co_await AskAsync(listing);
    const std::vector<Account> accounts = ReadAccounts(listed);
    if (!accounts.empty()) {
        const std::optional<std::string> picked = co_await PickAccount(accounts);
        if (!picked || !picked->empty()) co_return picked.value_or("");
    }
    const std::optional<std::string> name = co_await AskForName();
    if (!name) co_return std::string();
    const Json made = co_await AskAsync(CreatePost("/accounts", "name", *name));
    co_return FindString(made, "id").value_or("");
}

Task<Json> SocialClient::AskAsync(HttpRequest request) {
    const HttpResponse response = co_await Host::Instance->GetHttp().SendAsync(std::move(request));
    const auto reply = ParseJson(response.body);
    if (!response.IsSuccess() || !reply)
        throw std::runtime_error(fmt::format("status {} {}", response.status, response.errorText));
    co_return *reply;
}

HttpRequest SocialClient::CreatePost(const char* path, const char* field, const std::string& value) const {
    HttpRequest request = HttpRequest::PostForm(serverUrl_ + path, {{"app_id", appId_}, {field, value}});
    request.timeout = kTimeout;
    return request;
}

void SocialClient::StoreToken(const std::string& token) {
    state_.GetTable(kTokens)[serverUrl_] = token;
    if (!state_.TrySave()) LogWarning("The social session could not be stored");
}

void SocialClient::Announce() {
    lifetime_ += MainThread::Post([this] { SessionStateChanged.Raise(); });
}

}  // namespace host
