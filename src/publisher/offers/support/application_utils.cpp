/*
 * Gives the game's version from the build's own version text, with a logged warning and `unknown`
 * when that is empty, and its id from the settings, looked up anew on each call so that a
 * configured value counts.
 */
#include "publisher/offers/support/application_utils.hpp"

#include "base/log.hpp"
#include "base/version.hpp"
#include "publisher/offers/support/settings.hpp"

namespace offers {

std::string ApplicationUtils::GetBundleVersion() {
    std::string version = GetVersionText();
    if (!version.empty()) return version;
    LogWarning(
        "[Rivave] Error: Failed to find either the CFBundleShortVersionString or CFBundleVersion properties. "
        " "
        "Please add the CFBundleShortVersionString and/or CFBundleVersion key and appropriate value(s) to "
        "the "
        "applications info.plist file.");
    return "unknown";
}

std::string ApplicationUtils::GetBundleId() {
    return settings::kBundleId.Get();
}

}  // namespace offers
