/*
 * Logs the library's version and the session's kind, with the bundle id as configured at that
 * moment.
 */
#include "publisher/offers/support/settings.hpp"

#include "base/log.hpp"

namespace offers {

void LogSessionStart(std::string_view kind) {
    LogInfo("[Rivave] *** v{} build {} (release) ***", kLibraryVersion, kLibraryBuild);
    LogInfo("[Rivave] *** {} session initialised with bundle ID '{}' ***", kind, settings::kBundleId.Get());
}

}  // namespace offers
