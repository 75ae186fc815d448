/*
 * Acts as a small social network, with its accounts and posts kept in social.json. Portraits, the
 * account list, new accounts and logins need no token. For the rest, Handle wants a token whose
 * owner still has an account, and HandleSignedIn then reads the path as a user and an edge. A GET
 * may name any account, while a POST goes only to the caller's own.
 */
#include "localservices/game/social_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/parse.hpp"
#include "base/utf8.hpp"

namespace localservices {
namespace {

constexpr const char* kAccounts = "accounts";  // id to name
constexpr const char* kTokenField = "access_token";
constexpr std::string_view kPortraitPath = "/portraits/";

constexpr int kFirstId = 1001;
constexpr std::size_t kMostAccounts = 16;
constexpr std::size_t kLongestName = 24;  // characters
constexpr int kPortraitCount = 16;

constexpr std::string_view kPublishedKinds[] = {"scores", "achievements", "feed", "apprequests", "batch"};

Response DescribePicture(std::string_view userId) {
    // Id 1001 gives 1001 % 16 + 1 = 10, and sixteen ids in a row get sixteen different portraits.
    // An id that is not a number gets portrait 1.
    const std::int64_t number = ParseInteger64(userId).value_or(0) % kPortraitCount + 1;
    const std::string url =
        fmt::format("http://{}{}portrait_{}.png", SocialService::kHost, kPortraitPath, number);
    return Response::FromJson({{"data", {{"url", url}, {"is_silhouette", false}}}});
}

}  // namespace

SocialService::SocialService(const Folders& folders)
    : state_(folders.state / "social.json"), portraits_(folders.bundle / "host/portraits") {}

Response SocialService::Handle(const Request& request) {
    if (request.method == "GET" && request.path.starts_with(kPortraitPath))
        return portraits_.Serve(request.path.substr(kPortraitPath.size()));
    if (request.IsGet("/accounts")) return ListAccounts({});
    if (request.IsPost("/accounts")) return CreateAccount(request);
    if (request.IsPost("/login")) return LogIn(request);

    const auto userId = FindUser(request.GetField(kTokenField));
    if (!userId || !FindName(*userId))
        return Response::Refuse(Status::Unauthorized, "the access token is not valid");
    return HandleSignedIn(request, *userId);
}

Response SocialService::HandleSignedIn(const Request& request, const std::string& userId) {
    // Comes before the path is split, or "logout" would be looked up as a user's id.
    if (request.IsPost("/logout")) {
        tokens_.Revoke(request.GetField(kTokenField));
        return Response::FromJson({{"success", true}});
    }

    // "/<user>" or "/<user>/<edge>"
    const auto parts = Split(request.path, "/");
    // The path starts with a slash, so the first part is empty: /me/friends has three parts, with
    // the user in the second.
    if (parts.size() < 2 || parts.size() > 3) return Response::NotFound();
    const std::string id(parts[1] == "me" ? userId : parts[1]);
    const std::string_view edge = parts.size() == 3 ? parts[2] : "";
    const auto name = FindName(id);
    if (!name) return Response::NotFound();

    if (request.method == "POST") return id == userId ? Publish(request, userId, edge) : Response::NotFound();
    if (edge.empty()) return Response::FromJson({{"id", id}, {"name", *name}, {"role", "player"}});
    // Each account counts as a friend of all the others.
    if (edge == "friends") return ListAccounts(id);
    if (edge == "picture") return DescribePicture(id);
    return Response::NotFound();
}

std::optional<std::string> SocialService::FindName(std::string_view userId) {
    return FindString(state_.GetTable(kAccounts), userId);
}

Response SocialService::ListAccounts(std::string_view exceptId) {
    Json list = Json::array();
    for (const auto& [id, name] : state_.GetTable(kAccounts).items()) {
        if (id != exceptId && name.is_string()) list.push_back({{"id", id}, {"name", name}});
    }
    return Response::FromJson({{"data", list}});
}

Response SocialService::CreateAccount(const Request& request) {
    std::string name = SanitizeUtf8(request.GetField("name"));
    // As unsigned char, the bytes of characters beyond ASCII are 128 or more and stay. As signed
    // values they would be negative, so below a space, and would be erased.
    std::erase_if(name, [](unsigned char c) { return c < ' '; });
    // Trimmed before it is cut, so that leading spaces do not use up the 24 characters.
    name = std::string(FirstCodePoints(Trim(name), kLongestName));
    Json& accounts = state_.GetTable(kAccounts);
    if (name.empty() || accounts.size() >= kMostAccounts)
        return Response::Refuse(Status::BadRequest, "the name is empty, or there are too many accounts");

    // The search gives the lowest free number: with 1001 and 1002 taken it is 1003. Fewer than 16
    // accounts exist at this point, so it ends soon.
    int number = kFirstId;
    while (accounts.contains(std::to_string(number))) ++number;
    accounts[std::to_string(number)] = name;
    state_.Save();
    return Response::FromJson({{"id", std::to_string(number)}, {"name", name}});
}

Response SocialService::LogIn(const Request& request) {
    const std::string id = request.GetField("id");
    if (!FindName(id)) return Response::NotFound();
    return Response::FromJson({{kTokenField, tokens_.Issue(id)}});
}

Response SocialService::Publish(const Request& request, const std::string& userId, std::string_view kind) {
    // An empty kind, from a POST to /me itself, is turned away here as well.
    if (std::ranges::find(kPublishedKinds, kind) == std::end(kPublishedKinds)) return Response::NotFound();
    if (kind == "batch" && !ParseJson(request.GetField("batch")).value_or(Json()).is_array()) {
        return Response::Refuse(Status::BadRequest, "the batch is not a JSON array");
    }
    // Nobody reads a local network's news, so only the latest post of each kind is kept.
    Json post = Json::object();
    for (const auto& [name, value] : request.fields) {
        // The token is left out so that it does not end up in the stored post. The batch is
        // checked above but not kept.
        if (name != kTokenField && name != "batch") post[name] = value;
    }
    state_.GetTable("posts")[fmt::format("{}/{}", userId, kind)] = std::move(post);
    state_.Save();
    return Response::FromJson({{"success", true}});
}

}  // namespace localservices
