/*
 * Signs social users in and keeps their data in profiles.json. A client trades its social access
 * token for a session at /signin, and for other requests Handle finds the user by that session
 * before it picks a method. Those methods work on the user id that Handle found. Saves are ordered
 * by stamps, which Upload hands out, Check compares and Download returns.
 */
#include "localservices/game/profile_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/encoding.hpp"
#include "base/parse.hpp"

namespace localservices {
namespace {

constexpr const char* kSaves = "saves";  // user id to {stamp, tag, save}
constexpr std::size_t kLongestText = 1000;
constexpr std::size_t kMostEntries = 1000;  // of records, and of claims
constexpr std::size_t kTagLength = 12;

Response Bad(std::string_view reason) {
    return Response::Refuse(Status::BadRequest, reason);
}

bool IsSensible(std::string_view text) {
    return !text.empty() && text.size() <= kLongestText;
}

}  // namespace

ProfileService::ProfileService(const Folders& folders, std::shared_ptr<const SocialService> social)
    : social_(std::move(social)), state_(folders.state / "profiles.json") {}

Response ProfileService::Handle(const Request& request) {
    if (request.IsPost("/signin")) return SignIn(request);

    const bool aboutTheSave =
        request.IsPost("/check") || request.IsPost("/upload") || request.IsPost("/download");
    const auto userId =
        sessions_.FindOwner(aboutTheSave ? request.GetField("session") : request.GetBearerToken());
    // The three requests about the save carry the session as a field and must name its user. The
    // others use the bearer token, and their id is compared only when they bring one.
    const bool namesAUser = aboutTheSave || request.fields.contains("id");
    if (!userId || (namesAUser && request.GetField("id") != *userId))
        return Response::Refuse(Status::Unauthorized, "the session is not valid");

    if (request.IsPost("/check")) return Check(request, *userId);
    if (request.IsPost("/upload")) return Upload(request, *userId);
    if (request.IsPost("/download")) return Download(*userId);
    if (request.IsPost("/post")) return Post(request, *userId);
    if (request.IsPost("/submit")) return Submit(request, *userId);
    if (request.IsPost("/claim")) return Claim(request, *userId);
    return Response::NotFound();
}

Response ProfileService::SignIn(const Request& request) {
    const auto userId = social_->FindUser(request.GetField("access_token"));
    if (!userId) return Response::Refuse(Status::Unauthorized, "the access token is not valid");
    return Response::FromJson({{"session", sessions_.Issue(*userId)}});
}

std::int64_t ProfileService::GetStamp(const std::string& userId) {
    const Json* stored = FindMember(state_.GetTable(kSaves), userId);
    return stored ? FindInteger(*stored, "stamp").value_or(0) : 0;
}

Response ProfileService::Check(const Request& request, const std::string& userId) {
    const auto stamp = ParseInteger64(request.GetField("stamp"));
    if (!stamp) return Bad("the stamp is not an integer");
    const std::int64_t ours = GetStamp(userId);
    // A stored stamp of 1700 against the client's 1600 gives "newer", and equal stamps give
    // "current". GetStamp gives 0 when nothing is stored, and the first test keeps that 0 from
    // counting as newer than a negative stamp.
    return Response::FromJson({{"status", ours > 0 && ours > *stamp ? "newer" : "current"}});
}

Response ProfileService::Upload(const Request& request, const std::string& userId) {
    const std::string text = request.GetField("save");
    if (!ParseJson(text).value_or(Json()).is_object()) return Bad("the save is not a JSON object");

    // From the clock, so that stamps still grow after the state was lost.
    const auto now = static_cast<std::int64_t>(Calendar::UtcNow().ToUnixSeconds());
    // At least one more than the last stamp, even if the clock stood still or went back: with 5000
    // stored and the clock at 1000 it is 5001. The inner min keeps the addition from overflowing
    // when INT64_MAX is stored.
    const std::int64_t stamp = std::max(now, std::min(GetStamp(userId), INT64_MAX - 1) + 1);
    // Twelve hex digits are the first six bytes of the hash, taken over the text exactly as it was
    // sent.
    const std::string tag = ToHex(Sha256(text)).substr(0, kTagLength);
    // As text, so that however deeply it is nested the state file stays readable.
    state_.GetTable(kSaves)[userId] = {{"stamp", stamp}, {"tag", tag}, {"save", text}};
    state_.Save();
    return Response::FromJson({{"stamp", stamp}, {"tag", tag}});
}

Response ProfileService::Download(const std::string& userId) {
    const Json* stored = FindMember(state_.GetTable(kSaves), userId);
    const auto save = stored ? ParseJson(FindString(*stored, "save").value_or("")) : std::nullopt;
    if (!save) return Response::NotFound();
    // A copy, so that the save becomes JSON in the reply alone and stays text in the table.
    Json reply = *stored;
    reply["save"] = *save;
    return Response::FromJson(reply);
}

Response ProfileService::Post(const Request& request, const std::string& userId) {
    const std::string message = request.GetField("message");
    if (!IsSensible(message)) return Bad("the message is empty or too long");
    // One message is kept for each user, so a new one replaces the last.
    state_.GetTable("messages")[userId] = message;
    state_.Save();
    return Response::FromJson({{"success", true}});
}

Response ProfileService::Submit(const Request& request, const std::string& userId) {
    const Json records = ParseJson(request.GetField("records")).value_or(Json());
    if (!records.is_array() || records.size() != 1) return Bad("the records are not an array of one object");
    const std::string key = FindString(records[0], "key").value_or("");
    const auto value = FindString(records[0], "value");
    Json& table = state_.GetTable("records");
    const std::string entry = userId + '/' + key;
    // When the table is full, a record that exists can still be changed and only new ones are
    // turned away. The limit counts the entries of all users together.
    const bool fits = table.contains(entry) || table.size() < kMostEntries;
    if (!IsSensible(key) || !value || value->size() > kLongestText || !fits)
        return Bad("the record cannot be stored");

    table[entry] = *value;
    state_.Save();
    return Response::FromJson(Json::array({{{"key", key}, {"value", *value}}}));
}

Response ProfileService::Claim(const Request& request, const std::string& userId) {
    const std::string value = request.GetField("value");
    Json& claims = state_.GetTable("claims");
    const std::string entry = userId + '/' + value;
    // Asked before the limit, so a repeated claim still succeeds when the table is full. It stores
    // nothing, and the status Created is left to the first claim.
    if (claims.contains(entry)) return Response::FromJson({{"success", true}});
    if (!IsSensible(value) || claims.size() >= kMostEntries) return Bad("the offer cannot be claimed");
    claims[entry] = true;
    state_.Save();
    return Response::FromJson({{"success", true}}, Status::Created);
}

}  // namespace localservices
