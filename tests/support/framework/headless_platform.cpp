/*
 * Wraps a headless GamePlatform that claims the global data folder only when nobody has set one,
 * so a test's own choice survives the platform.
 */
#include "support/framework/headless_platform.hpp"

#include "base/data_folder.hpp"
#include "framework/audio/audio_device.hpp"
#include "framework/graphics/graphics_device.hpp"

namespace support {

using namespace framework;

HeadlessPlatform::HeadlessPlatform(Point size, bool sound)
    : GamePlatform({.size = size, .headless = true, .sound = sound}), setDataFolder_(!DataFolder::IsSet()) {
    if (setDataFolder_) DataFolder::Set(dataFolder_.GetPath());
}

HeadlessPlatform::~HeadlessPlatform() {
    // Without the check, a folder that was set before this platform would be reset along with it.
    if (setDataFolder_) DataFolder::Reset();
}

void HeadlessPlatform::SetSoundDeviceConnected(bool connected) {
    GetAudioDevice().SimulateConnection(connected);
}

Image HeadlessPlatform::Capture() const {
    return GetGraphicsDevice().GetBackBufferData();
}

void HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) const {
    SavePng(Capture(), file);
}

}  // namespace support
