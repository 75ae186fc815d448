#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.hpp"
#include "framework/math/vector2.hpp"

namespace engine {

/// The handheld models whose screen density is known. Every desktop is `Unknown`.
enum class DeviceModel {
    Phone1 = 0,
    Phone2 = 1,
    Phone3 = 2,
    Phone4 = 3,
    Phone5 = 4,
    Phone6 = 5,
    Player4 = 6,
    LargeTablet = 7,
    Player5 = 8,
    Tablet1 = 9,
    Tablet2 = 10,
    SmallTablet = 11,
    SharpSmallTablet = 12,
    Unknown = 13,
};

/// What the game knows about the machine and its screen.
class DeviceInfo {
public:
    DeviceInfo() = delete;

    /// The density at which one pixel is one unit.
    static constexpr int kReferenceDpi = 163;

    static DeviceModel GetDeviceModel();
    /// The model of an operating system's machine identifier.
    static DeviceModel GetDeviceModel(std::string_view machineIdentifier);

    /// Dots per inch, for `ScreenMetrics::PhysicalWidth`, which the game must have written.
    static int GetScreenDpi();
    /// An unknown model has the reference density at every width: a desktop window that happens to be as wide
    /// as some phone's screen must not get that phone's close-up view.
    static int GetScreenDpi(DeviceModel model, int physicalWidth);

    /// The three sizes of `ScreenMetrics`.
    static Vector2 GetScreenSize();
    static Vector2 GetScaledScreenSize();
    static Vector2 GetPhysicalScreenSize();

    /// One line for the log: system, machine and memory.
    static std::string GetDescription();
};

}  // namespace engine
