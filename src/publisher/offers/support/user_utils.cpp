/*
 * Derives the player's language and country from the first of the desktop's preferred locales,
 * asked for anew on each call. Letter case is made uniform here, lower for languages and upper for
 * countries, so that callers can compare the codes directly.
 */
#include "publisher/offers/support/user_utils.hpp"

#include <vector>

#include "base/encoding.hpp"
#include "base/strings.hpp"
#include "framework/game/desktop.hpp"

namespace offers {
namespace {

/// The language (0) or the country (1) of the preferred locale, or an empty text.
std::string GetLocalePart(std::size_t index) {
    // Kept in a variable because the parts below are views into its first entry.
    const std::vector<std::string> locales = Desktop::GetPreferredLocales();
    if (locales.empty()) return {};
    const std::vector<std::string_view> parts = Split(locales.front(), "-_");
    return index < parts.size() ? std::string(parts[index]) : std::string();
}

}  // namespace

std::string UserUtils::GenerateUniqueId() {
    return ToUpper(CreateUuid());
}

std::string UserUtils::GetLanguageCodeForCurrentUser() {
    const std::string language = ToLower(GetLocalePart(0));
    return language.empty() ? "en" : language;
}

std::string UserUtils::GetCountryCodeForCurrentUser() {
    return ToUpper(GetLocalePart(1));
}

std::string UserUtils::GetLanguageAndCountryCodeForCurrentUser() {
    // Tested on the raw part, since `GetLanguageCodeForCurrentUser` already puts `en` in place of
    // an empty one and would hide the difference.
    if (ToLower(GetLocalePart(0)).empty()) return "en-US";
    const std::string country = GetCountryCodeForCurrentUser();
    const std::string language = GetLanguageCodeForCurrentUser();
    return country.empty() ? language : language + "-" + country;
}

}  // namespace offers
