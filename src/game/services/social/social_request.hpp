#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "game/services/web/web_request.hpp"

namespace game {

/// One request to the social network, which waits in FacebookService's queue until the player is logged in.
class SocialRequest {
public:
    enum class State { Idle = 0, PendingRead = 1, PendingPost = 2 };
    /// Called once for each run. A request that could not be sent gets a response without a status.
    using ReplyHandler = std::function<void(const WebResponse&)>;

    static SocialRequest Read(std::string path, FormFields query = {});
    static SocialRequest Score(int score);
    static SocialRequest Achievement(std::string achievementId);
    static SocialRequest Feed(std::string message, std::string link);
    static SocialRequest Invite(std::string userId, std::string message);
    /// Several achievements in one request.
    static SocialRequest Batch(const std::vector<std::string>& achievementIds);

    State GetState() const { return state_; }
    bool IsRunning() const { return !running_.expired(); }
    void SetReplyHandler(ReplyHandler handler) { replyHandler_ = std::move(handler); }
    /// Asks a player who is logged out to log in, once, instead of failing.
    void SetRetryAfterLogin(bool retry) { retryAfterLogin_ = retry; }

    /// Runs the request if it is pending and the login allows. It stays pending while a login is under way.
    Task<> ExecutePendingAsync();
    /// Posts the form now.
    Task<> RunAsync();
    /// Sends any request with the social network's time-outs, and gives the reply's body.
    static Task<std::string> RunRawAsync(WebMethod method, std::string address,
                                         std::optional<WebContent> content, ReplyHandler callback);

    /// Ends the request as failed.
    void Fail(std::string reason);

private:
    SocialRequest(State state, std::string path, FormFields fields)
        : state_(state), path_(std::move(path)), fields_(std::move(fields)) {}

    Task<> SendAsync(WebMethod method);

    State state_;
    std::string path_;
    FormFields fields_;
    ReplyHandler replyHandler_;
    bool retryAfterLogin_ = false;
    std::weak_ptr<void> running_;
};

}  // namespace game
