#pragma once

#include <cstdint>
#include <string>

#include "framework/math/rectangle.hpp"
#include "framework/math/vector2.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

// The bits of an orientation mask that stand for the two landscape orientations.
inline constexpr std::uint32_t kOrientationLandscapeRight = 8;
inline constexpr std::uint32_t kOrientationLandscapeLeft = 16;

/// Facts about the machine.
struct DeviceUtils {
    /// The game's screen in points, turned upright: the width is never the larger side. All zero without a
    /// host. Pages are laid out in the real, landscape size, not in this one.
    static framework::Rectangle GetScreenBounds();
    /// `<width>x<height>` of the window in pixels, oriented for the mask; `0x0` without a window.
    static std::string GetScreenSizeForCurrentDevice(std::uint32_t orientationMask);
    /// The larger side first when landscape, the smaller side first otherwise.
    static framework::Vector2 GetOrientationAwareSizeFromSize(framework::Vector2 size, bool isLandscape);
    /// The kind of machine, such as `x86_64`.
    static std::string GetUnameForDevice();
    static std::string GetSystemName();
    static std::string GetSystemVersion();
};

}  // namespace offers
