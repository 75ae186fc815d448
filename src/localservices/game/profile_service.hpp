/*
 * Declares a service whose requests enter through Handle: SignIn opens a session, and the other
 * handlers are given the id of the user to whom the session belongs.
 */
#pragma once

#include <memory>

#include "localservices/game/social_service.hpp"

namespace localservices {

/// Keeps a copy of each social user's save, and their messages, records and claimed offers.
class ProfileService final : public Service {
public:
    ProfileService(const Folders& folders, std::shared_ptr<const SocialService> social);

    Response Handle(const Request& request) override;

private:
    Response SignIn(const Request& request);
    Response Check(const Request& request, const std::string& userId);
    Response Upload(const Request& request, const std::string& userId);
    Response Download(const std::string& userId);
    Response Post(const Request& request, const std::string& userId);
    Response Submit(const Request& request, const std::string& userId);
    Response Claim(const Request& request, const std::string& userId);
    std::int64_t GetStamp(const std::string& userId);

    std::shared_ptr<const SocialService> social_;
    StateFile state_;
    // Built from state_, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    TokenTable sessions_{state_};
};

}  // namespace localservices
