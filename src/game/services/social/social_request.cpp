/*
 * Builds requests to the social network and sends them once the login allows. A factory sets path,
 * fields and a pending state; ExecutePendingAsync checks the login, then SendAsync adds the access
 * token and passes the exchange to RunRawAsync, which gives the response to the reply handler.
 * RunAsync skips the pending state and goes straight to SendAsync. A request that cannot be sent
 * ends in Fail, which answers through the same handler.
 */
#include "game/services/social/social_request.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "game/services/service_settings.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/web/web_request_helper.hpp"

namespace game {

SocialRequest SocialRequest::Read(std::string path, FormFields query) {
    return {State::PendingRead, std::move(path), std::move(query)};
}

SocialRequest SocialRequest::Score(int score) {
    return {State::PendingPost, "/me/scores", {{"score", std::to_string(score)}}};
}

SocialRequest SocialRequest::Achievement(std::string achievementId) {
    return {State::PendingPost, "/me/achievements", {{"achievement", std::move(achievementId)}}};
}

SocialRequest SocialRequest::Feed(std::string message, std::string link) {
    return {State::PendingPost, "/me/feed", {{"message", std::move(message)}, {"link", std::move(link)}}};
}

SocialRequest SocialRequest::Invite(std::string userId, std::string message) {
    return {
        State::PendingPost, "/me/apprequests", {{"to", std::move(userId)}, {"message", std::move(message)}}};
}

// Packs the whole list as JSON text into one form field: two ids give an array of two objects,
// each with a kind and an achievement.
SocialRequest SocialRequest::Batch(const std::vector<std::string>& achievementIds) {
    Json entries = Json::array();
    for (const std::string& id : achievementIds)
        entries.push_back({{"kind", "achievement"}, {"achievement", id}});
    return {State::PendingPost, "/me/batch", {{"batch", DumpJson(entries)}}};
}

Task<> SocialRequest::ExecutePendingAsync() {
    FacebookService& network = *FacebookService::Instance;
    if (state_ == State::Idle) {
        LogInfo("Nothing is pending for {}", path_);
        co_return;
    }
    if (network.IsLoggingIn()) {
        LogInfo("The request to {} waits for the login", path_);  // the queue tries again after it
        co_return;
    }
    // The flag is cleared only when nobody is logged in, because the left side is tested first. So
    // the player is asked once: if the request runs again and there is still no login, it goes on
    // to Fail.
    if (!network.IsLoggedIn() && std::exchange(retryAfterLogin_, false)) {
        // Still pending, so that the end of the login brings the queue back to it.
        network.Login(true, FacebookService::kPublishPermission);
        co_return;
    }
    if (IsRunning()) co_return;  // its first run holds the client; this one stays queued
    // Leaves the pending state before anything can fail, so that the queue does not repeat this
    // run; the old state is kept to choose between GET and POST.
    const State pending = std::exchange(state_, State::Idle);
    if (!network.IsLoggedIn()) co_return Fail("nobody is logged in");
    if (network.GetAccessToken().empty()) co_return Fail("there is no access token");

    LogInfo("Running the request to {} ({})", path_, pending == State::PendingRead ? "read" : "form");
    // A form request is posted; a read is a GET with the token among its query fields.
    const WebMethod method = pending == State::PendingRead ? WebMethod::Get : WebMethod::Post;
    const Task<> sending = SendAsync(method);
    co_await sending;
}

Task<> SocialRequest::RunAsync() {
    return SendAsync(WebMethod::Post);
}

// The callback is the coroutine's own copy, so a handler set during the exchange counts only from
// the next run.
Task<std::string> SocialRequest::RunRawAsync(WebMethod method, std::string address,
                                             std::optional<WebContent> content, ReplyHandler callback) {
    const auto sending = WebRequestHelper::SendAsync(FacebookService::CreateClient(), method,
                                                     std::move(address), std::move(content));
    const WebResponse response = co_await sending;
    if (callback) callback(response);
    co_return response.body;
}

void SocialRequest::Fail(std::string reason) {
    LogInfo("The request to {} was not sent: {}", path_, reason);
    // Idle before the handler is called, so a handler that looks at the state sees a finished
    // request.
    state_ = State::Idle;
    WebResponse response;
    response.errorText = std::move(reason);
    if (replyHandler_) replyHandler_(response);
}

Task<> SocialRequest::SendAsync(WebMethod method) {
    if (IsRunning()) co_return;
    const std::string token = FacebookService::Instance->GetAccessToken();
    // Tested here as well, since RunAsync arrives without the checks of ExecutePendingAsync.
    if (token.empty()) co_return Fail("nobody is logged in");

    state_ = State::Idle;
    // Only this coroutine owns the marker, and IsRunning watches it through the weak pointer. It
    // expires however the coroutine ends, so there is no flag to reset; the bool's value is never
    // read.
    const auto running = std::make_shared<bool>();
    running_ = running;
    // The token goes into a copy, so fields_ never holds it and a second run does not send it
    // twice.
    FormFields fields = fields_;
    fields.emplace_back("access_token", token);
    std::string address = ServiceSettings::GetSocialUrl() + path_;
    std::optional<WebContent> form;
    if (method == WebMethod::Post) {
        form = WebContent::Form(fields);
    } else {
        address += "?" + WebContent::EncodeFields(fields);
    }
    const auto sending = RunRawAsync(method, std::move(address), std::move(form), replyHandler_);
    co_await sending;
}

}  // namespace game
