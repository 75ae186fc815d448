#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/state_file.hpp"
#include "localservices/prelude.hpp"

namespace localservices {

/// The tokens that a service has handed out, and whose they are. Only their digests are stored.
class TokenTable {
public:
    explicit TokenTable(StateFile& state) : state_(state) {}

    /// A new random token, saved. The oldest ones lapse when there are many.
    std::string Issue(const std::string& userId);
    std::optional<std::string> FindOwner(std::string_view token) const;
    void Revoke(std::string_view token);

private:
    StateFile& state_;
};

}  // namespace localservices
