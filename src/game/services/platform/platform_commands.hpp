#pragma once

#include <memory>
#include <string>

#include "base/content_names.hpp"
#include "base/singleton.hpp"
#include "base/task.hpp"
#include "game/prelude.hpp"
#include "game/services/platform/commands_platform.hpp"

namespace game {

/// Alerts, and opening addresses.
class PlatformCommands : public Singleton<PlatformCommands> {
public:
    static constexpr const char* kOkKey = "OK"_text;
    static constexpr const char* kYesKey = "Yes"_text;
    static constexpr const char* kNoKey = "No"_text;

    PlatformCommands();

    bool HasPlatform() const { return platform_ != nullptr; }

    /// The buttons of the next alert to be shown: subscribe, then call ShowAlert, which takes the handlers
    /// over. No other alert can raise them.
    Event<>& AlertFirstButton() { return nextButtons_->first; }
    Event<>& AlertSecondButton() { return nextButtons_->second; }

    /// The message is shown as it is; the buttons' texts are translation keys. Where no alert can be shown,
    /// the message is logged and its last button counts as pressed.
    void ShowAlert(std::string message, bool hasSecondButton = false, std::string firstKey = kOkKey,
                   std::string secondKey = kNoKey);
    /// Press a button of the alert shown last, as the player would; nothing once it has been answered.
    void OnAlertFirstButton();
    void OnAlertSecondButton();
    /// Asks a question; true for yes.
    Task<bool> AskAsync(std::string message);

    bool OpenUrl(const std::string& url);
    /// The game's page in the store.
    static std::string GetStorePageUrl();
    int GetDeviceKind() const;

private:
    struct AlertButtons {
        Event<> first;
        Event<> second;
    };

    static void Answer(AlertButtons& buttons, int index);

    std::unique_ptr<CommandsPlatform> platform_;
    std::shared_ptr<AlertButtons> nextButtons_;
    std::weak_ptr<AlertButtons> shownButtons_;
};

}  // namespace game
