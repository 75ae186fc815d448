#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "publisher/offers/support/user_utils.hpp"
#include "publisher/offers/terms/terms_server_data.hpp"

namespace offers {

/// Knows where players have to register under their real names. The server's word counts over the locale.
struct RealNameSensitiveHandler {
    static constexpr std::array<std::string_view, 1> kRealNameSensitiveCountryCodes = {"RU"};

    static bool IsUserInACountryThatIsRealNameSensitive(const std::optional<TermsServerData>& config) {
        return config ? config->realNameSensitive : IsUserLocalePotentiallyRealNameSensitive();
    }

    static bool IsUserLocalePotentiallyRealNameSensitive() {
        return std::ranges::count(kRealNameSensitiveCountryCodes, UserUtils::GetCountryCodeForCurrentUser()) >
               0;
    }
};

}  // namespace offers
