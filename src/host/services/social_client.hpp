#pragma once

#include <memory>
#include <string>

#include "base/state_file.hpp"
#include "base/task.hpp"
#include "host/net/http_client.hpp"

namespace host {

/// The login to the social network. Its sheet picks or makes an account; the token is kept in a file that
/// only the owner can read, so that the next start opens the session silently.
class SocialClient {
public:
    SocialClient(std::string serverUrl, std::string appId);

    /// Raised from the main-thread queue after every change, and when a login has ended without one.
    Event<> SessionStateChanged;

    /// Answers true when a stored token has opened the session at once. Permissions are comma-separated.
    bool OpenSession(bool allowLoginUi, const std::string& permissions);
    /// The local network grants whatever is asked for.
    void RequestPermissions(const std::string& permissions);
    bool HasPermission(std::string_view permission) const;
    void CloseSession(bool clearToken);

    bool IsOpen() const { return !accessToken_.empty(); }
    bool IsOpening() const { return login_.IsRunning(); }
    const std::string& GetAccessToken() const { return accessToken_; }

private:
    Task<> LogInAsync();
    /// The id of the account that the player picked or made; empty when they backed out.
    Task<std::string> ChooseAccountAsync();
    /// Throws `std::runtime_error` unless the reply is good.
    Task<Json> AskAsync(HttpRequest request);
    HttpRequest CreatePost(const char* path, const char* field, const std::string& value) const;
    void StoreToken(const std::string& token);
    void Announce();

    std::string serverUrl_;
    std::string appId_;
    StateFile state_;
    std::string accessToken_;
    std::string permissions_;
    Task<> login_;
    Lifetime lifetime_;
};

}  // namespace host
