#pragma once

#include <string>

#include "publisher/offers/prelude.hpp"

namespace offers {

/// Facts about the machine.
struct DeviceUtils {
    /// The kind of machine, such as `x86_64`.
    static std::string GetUnameForDevice();
    static std::string GetSystemName();
};

/// Facts about the player.
struct UserUtils {
    /// A new UUID in upper case.
    static std::string GenerateUniqueId();
    /// Of the desktop's locale; `en` when it has none.
    static std::string GetLanguageCodeForCurrentUser();
    /// Empty when the locale names no country.
    static std::string GetCountryCodeForCurrentUser();
};

}  // namespace offers
