/*
 * Reports screen sizes and the system's names. The two sizes come from different sources, points
 * from the host and pixels from the game window, and both are ordered by larger and smaller side,
 * whichever of them was the width. The name methods each ask the system afresh and copy out one
 * field.
 */
#include "publisher/offers/support/device_utils.hpp"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>

#include "framework/game/game_platform.hpp"
#include "framework/game/game_window.hpp"
#include "host/host.hpp"

namespace offers {
namespace {

utsname IdentifySystem() {
    // Zeroed first, so that each field reads as an empty text should `uname` fail.
    utsname system{};
    uname(&system);
    return system;
}

}  // namespace

framework::Rectangle DeviceUtils::GetScreenBounds() {
    if (!Host::Instance) return {};
    const Vector2 size = Host::Instance->GetScreenSize();
    const auto width = static_cast<int>(std::min(size.x, size.y));
    const auto height = static_cast<int>(std::max(size.x, size.y));
    return {0, 0, width, height};
}

std::string DeviceUtils::GetScreenSizeForCurrentDevice(std::uint32_t orientationMask) {
    // One landscape bit is enough, whatever else is set: a mask of 10 (8 + 2) counts as landscape,
    // and a 1080 by 1920 surface then gives `1920x1080`.
    const bool isLandscape =
        (orientationMask & (kOrientationLandscapeLeft | kOrientationLandscapeRight)) != 0;
    Vector2 pixels;
    if (framework::GamePlatform::Instance) {
        const framework::Point surface = framework::GamePlatform::Instance->GetWindow().GetSurfaceSize();
        pixels = {static_cast<float>(surface.x), static_cast<float>(surface.y)};
    }
    const Vector2 oriented = GetOrientationAwareSizeFromSize(pixels, isLandscape);
    return fmt::format("{}x{}", static_cast<int>(oriented.x), static_cast<int>(oriented.y));
}

Vector2 DeviceUtils::GetOrientationAwareSizeFromSize(Vector2 size, bool isLandscape) {
    const float larger = std::max(size.x, size.y);
    const float smaller = std::min(size.x, size.y);
    return isLandscape ? Vector2{larger, smaller} : Vector2{smaller, larger};
}

std::string DeviceUtils::GetUnameForDevice() {
    return IdentifySystem().machine;
}

std::string DeviceUtils::GetSystemName() {
    return IdentifySystem().sysname;
}

std::string DeviceUtils::GetSystemVersion() {
    return IdentifySystem().release;
}

}  // namespace offers
