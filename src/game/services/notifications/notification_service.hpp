#pragma once

#include <array>
#include <memory>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/core/save/persistable.hpp"
#include "game/services/notifications/notification_platform.hpp"

namespace game {

class IConfigurationSource;

/// Three reminders to come back and play, always counted from the player's last activity.
class NotificationService final : public PassiveComponent<NotificationService>, public IPersistable {
public:
    explicit NotificationService(Game& game);

    void Initialize() override;
    void Dispose() override;

    Event<bool /*granted*/> PermissionChanged;

    NotificationPlatform* GetPlatform() const { return platform_.get(); }
    bool HasPlatform() const { return platform_ != nullptr; }

    bool IsAuthorized() const { return platform_ && platform_->IsAuthorized(); }
    void RequestAuthorization();
    /// The player's switch for reminders; these two hide the component's own. Without permission it is off.
    bool IsEnabled() const { return remindersOn_ && (!platform_ || IsAuthorized()); }
    void SetEnabled(bool enabled);

    /// The game has already asked whether the player wants reminders.
    bool IsPromptShown() const { return promptShown_; }
    void SetPromptShown(bool shown) { promptShown_ = shown; }

    void ApplyConfiguration(const IConfigurationSource& source);
    /// Requests made in one frame lead to one reschedule.
    void RequestReschedule();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    void RunPendingReschedule();
    void Reschedule();
    void OnGameActivated();
    void OnNotificationReceived(const std::string& tag);
    void OnPermissionResult(bool granted);

    std::unique_ptr<NotificationPlatform> platform_;
    bool remindersOn_{};
    bool promptShown_{};
    bool reschedulePending_ = false;
    bool authorizationRequested_ = false;
    std::array<int, 3> delayMinutes_;
    Lifetime lifetime_;
};

}  // namespace game
