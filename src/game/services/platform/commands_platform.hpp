#pragma once

#include <functional>
#include <string>

namespace game {

/// An alert without a title.
struct AlertRequest {
    /// Shown as it is.
    std::string message;
    bool hasSecondButton = false;
    /// Translation keys.
    std::string firstButtonKey;
    std::string secondButtonKey;
    /// To be called once, after ShowAlert has returned, with the button's index.
    std::function<void(int)> onButton;
};

/// The platform's side of PlatformCommands.
class CommandsPlatform {
public:
    virtual ~CommandsPlatform() = default;

    virtual bool OpenUrl(const std::string& url) = 0;
    /// Alerts queue, and must work while the game's updates are halted.
    virtual void ShowAlert(AlertRequest request) = 0;
    /// 0 to 3, by the age of the system.
    virtual int GetDeviceKind() const = 0;
};

}  // namespace game
