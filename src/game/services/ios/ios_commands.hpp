#pragma once

#include <string_view>

#include "game/services/platform/commands_platform.hpp"

namespace game {

/// Alerts and addresses on the host.
class IOSCommands final : public CommandsPlatform {
public:
    bool OpenUrl(const std::string& url) override;
    void ShowAlert(AlertRequest request) override;
    /// By the release of the system's kernel.
    int GetDeviceKind() const override;

    /// 0 to 3: how many of the three milestone versions the text does not sort before. The order is that of
    /// the texts, so "10.1" comes before "4".
    static int ClassifyVersion(std::string_view version);
};

}  // namespace game
