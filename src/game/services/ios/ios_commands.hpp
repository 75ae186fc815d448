#pragma once

#include "game/services/platform/commands_platform.hpp"

namespace game {

/// Alerts and addresses on the host.
class IOSCommands final : public CommandsPlatform {
public:
    bool OpenUrl(const std::string& url) override;
    void ShowAlert(AlertRequest request) override;
    /// A desktop is as good as the newest kind of device.
    int GetDeviceKind() const override { return 3; }
};

}  // namespace game
