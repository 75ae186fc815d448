#pragma once

#include "localservices/bundled_files.hpp"
#include "localservices/local_services.hpp"
#include "localservices/token_table.hpp"

namespace localservices {

/// A social network whose members are the accounts made on this computer. They are all friends, and have no
/// passwords: they only tell apart the people who share one desktop login.
class SocialService final : public Service {
public:
    static constexpr const char* kHost = "social.localhost";

    explicit SocialService(const Folders& folders);

    Response Handle(const Request& request) override;

    /// The id of the user whose access token this is.
    std::optional<std::string> FindUser(std::string_view accessToken) const {
        return tokens_.FindOwner(accessToken);
    }

private:
    Response HandleSignedIn(const Request& request, const std::string& userId);
    Response CreateAccount(const Request& request);
    Response LogIn(const Request& request);
    Response ListAccounts(std::string_view exceptId);
    Response Publish(const Request& request, const std::string& userId, std::string_view kind);
    std::optional<std::string> FindName(std::string_view userId);

    StateFile state_;
    TokenTable tokens_{state_};
    BundledFiles portraits_;
};

}  // namespace localservices
