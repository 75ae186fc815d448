#pragma once

#include <vector>

#include "game/services/app_delegate.hpp"
#include "game/services/notifications/notification_platform.hpp"
#include "host/services/notification_centre.hpp"

namespace game {

/// A reminder of the host's, as the application delegate passes it on.
LocalNotification ToLocalNotification(const host::Notification& notification);

/// Reminders on the host. What arrives before `Ready` waits for it.
class LocalNotificationsIOS final : public NotificationPlatform {
public:
    /// The kinds of notification, as bits: what is asked for (alert and sound), and what reminders need.
    static constexpr int kRegistrationTypes = 4 | 2;
    static constexpr int kRequiredTypes = 4;

    LocalNotificationsIOS();

    void CancelAll() override { centre_.CancelAll(); }
    void Schedule(const std::string& text, std::int64_t seconds, const std::string& tag) override;
    bool RequestAuthorization() override;
    bool IsAuthorized() const override { return centre_.IsAuthorized(); }
    void Ready() override;

private:
    void OnLocalNotification(const LocalNotification& notification);
    void OnSettingsRegistered(int types);

    host::NotificationCentre& centre_;
    std::vector<LocalNotification> pending_;
    bool ready_ = false;
    Lifetime lifetime_;
};

}  // namespace game
