#pragma once

#include <string>

#include "publisher/offers/prelude.hpp"

namespace offers {

/// Facts about the player.
struct UserUtils {
    /// A new UUID in upper case.
    static std::string GenerateUniqueId();
    /// Of the desktop's locale; `en` when it has none.
    static std::string GetLanguageCodeForCurrentUser();
    /// Empty when the locale names no country.
    static std::string GetCountryCodeForCurrentUser();
    /// `de-AT`, or `de` when the locale names no country; `en-US` when the desktop names no locale at all.
    static std::string GetLanguageAndCountryCodeForCurrentUser();
};

}  // namespace offers
