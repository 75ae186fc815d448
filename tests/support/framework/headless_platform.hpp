#pragma once

#include <filesystem>

#include "framework/game/game_platform.hpp"
#include "framework/graphics/image.hpp"
#include "framework/input/input_hub.hpp"
#include "support/base/temporary_folder.hpp"

namespace support {

/// A platform with a real GL context but no display, on which a test steps any Game by hand.
/// Unless a data folder is set already, it sets a temporary one for as long as it lives.
class HeadlessPlatform : public framework::GamePlatform {
public:
    /// With `sound`, OpenAL really runs, in real time, on its silent driver.
    explicit HeadlessPlatform(framework::Point size = {320, 180}, bool sound = false);
    ~HeadlessPlatform();

    /// Takes the sound device away, as unplugging it would, or lets it be found again. The game notices at
    /// its next update. Only a platform with `sound` has a device to lose.
    void SetSoundDeviceConnected(bool connected);

    /// What was last drawn.
    framework::Image Capture() const;
    void SaveScreenshot(const std::filesystem::path& file) const;

private:
    TemporaryFolder dataFolder_;
    bool setDataFolder_;
};

}  // namespace support
