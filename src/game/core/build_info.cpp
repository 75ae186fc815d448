/*
 * Passes on the base version text, and joins a fixed name with the device name on each call.
 */
#include "game/core/build_info.hpp"

#include "base/version.hpp"
#include "game/core/platform_services.hpp"

namespace game {

std::string BuildInfo::GetVersionText() {
    return base::GetVersionText();
}

std::string BuildInfo::GetFixedText() {
    return "Brellivantor for " + PlatformServices::GetDeviceName();
}

}  // namespace game
