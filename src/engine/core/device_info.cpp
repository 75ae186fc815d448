/*
 * Finds the device's model from the machine identifier that `uname` reports, and the screen's
 * density from that model and the physical width. The overloads without parameters fetch the
 * current values and pass them to the overloads that hold the rules. Nothing is cached, so the
 * sizes and the density follow whatever `ScreenMetrics` holds at the time of the call.
 */
#include "engine/core/device_info.hpp"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>

#include "engine/core/screen_metrics.hpp"

namespace engine {
namespace {

constexpr int kLargeTabletDpi = 132;
constexpr std::int64_t kBytesPerMegabyte = 1024 * 1024;

// Identifiers must match exactly, and several may share a model. One that is not listed counts as
// `Unknown` and so gets the reference density.
constexpr struct {
    std::string_view identifier;
    DeviceModel model;
} kModels[] = {
    {"iPhone1,1", DeviceModel::Phone1},         {"iPhone1,2", DeviceModel::Phone2},
    {"iPhone2,1", DeviceModel::Phone3},         {"iPhone3,1", DeviceModel::Phone4},
    {"iPhone4,1", DeviceModel::Phone5},         {"iPhone5,1", DeviceModel::Phone6},
    {"iPod4,1", DeviceModel::Player4},          {"iPod5,1", DeviceModel::Player5},
    {"iPad1,1", DeviceModel::Tablet1},          {"iPad2,1", DeviceModel::Tablet2},
    {"iPad2,5", DeviceModel::SmallTablet},      {"iPad2,6", DeviceModel::SmallTablet},
    {"iPad2,7", DeviceModel::SmallTablet},      {"iPad4,4", DeviceModel::SharpSmallTablet},
    {"iPad4,5", DeviceModel::SharpSmallTablet}, {"iPad4,6", DeviceModel::SharpSmallTablet},
    {"iPad3,1", DeviceModel::LargeTablet},      {"iPad3,2", DeviceModel::LargeTablet},
    {"iPad3,3", DeviceModel::LargeTablet},
};

/// All texts are empty when the system does not answer.
utsname GetSystemNames() {
    utsname names{};
    return uname(&names) == 0 ? names : utsname{};
}

}  // namespace

DeviceModel DeviceInfo::GetDeviceModel() {
    // The view points into a temporary, which lives until the inner call has returned.
    return GetDeviceModel(GetSystemNames().machine);
}

DeviceModel DeviceInfo::GetDeviceModel(std::string_view machineIdentifier) {
    for (const auto& [identifier, model] : kModels) {
        if (identifier == machineIdentifier) return model;
    }
    return DeviceModel::Unknown;
}

int DeviceInfo::GetScreenDpi() {
    return GetScreenDpi(GetDeviceModel(), ScreenMetrics::PhysicalWidth);
}

int DeviceInfo::GetScreenDpi(DeviceModel model, int physicalWidth) {
    if (model == DeviceModel::Unknown) return kReferenceDpi;
    switch (physicalWidth) {
        case 960:
        case 1136: return 2 * kReferenceDpi;
        // The tablets share widths but not densities, so the model decides: 1024 gives 163 for
        // `SmallTablet` and 132 for the others, and 2048 gives 326 for `SharpSmallTablet` and 264
        // for the others.
        case 1024: return model == DeviceModel::SmallTablet ? kReferenceDpi : kLargeTabletDpi;
        case 2048: return 2 * (model == DeviceModel::SharpSmallTablet ? kReferenceDpi : kLargeTabletDpi);
        default: return kReferenceDpi;
    }
}

Vector2 DeviceInfo::GetScreenSize() {
    return {ScreenMetrics::VirtualWidth, ScreenMetrics::VirtualHeight};
}

Vector2 DeviceInfo::GetScaledScreenSize() {
    return {ScreenMetrics::ScaledWidth, ScreenMetrics::ScaledHeight};
}

Vector2 DeviceInfo::GetPhysicalScreenSize() {
    return {ScreenMetrics::PhysicalWidth, ScreenMetrics::PhysicalHeight};
}

std::string DeviceInfo::GetDescription() {
    const utsname names = GetSystemNames();
    // Widened before multiplying, since a `long` may have 32 bits: 1048576 pages of 4096 bytes
    // already make 4 GB.
    const std::int64_t memoryBytes = std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE);
    return fmt::format("{} on {}, {} MB of memory", names.sysname, names.machine,
                       memoryBytes / kBytesPerMegabyte);
}

}  // namespace engine
