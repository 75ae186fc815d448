/*
 * Schedules reminders with the host's notification centre and turns the application delegate's
 * events into those of the notification platform. A notification reaches the game as its tag,
 * whether it launched the game or came later, and is queued until `Ready` is called.
 */
#include "game/services/ios/local_notifications_ios.hpp"

#include "base/calendar.hpp"
#include "host/host.hpp"

namespace game {
namespace {

constexpr const char* kTagKey = "tag";

}  // namespace

LocalNotification ToLocalNotification(const host::Notification& notification) {
    return {notification.text, {{kTagKey, notification.tag}}};
}

LocalNotificationsIOS::LocalNotificationsIOS() : centre_(host::Host::Instance->GetNotifications()) {
    AppDelegate& delegate = *AppDelegate::Instance;
    // The notification that launched the game is taken from the launch options and goes first in
    // the queue, ahead of those that the subscription below brings.
    if (const auto& launchedBy = delegate.GetLaunchOptions().localNotification)
        pending_.push_back(*launchedBy);
    lifetime_ += delegate.LocalNotificationReceived.Subscribe(
        [this](const LocalNotification& notification) { OnLocalNotification(notification); });
    lifetime_ += delegate.NotificationSettingsRegistered.Subscribe(
        std::bind_front(&LocalNotificationsIOS::OnSettingsRegistered, this));
}

void LocalNotificationsIOS::OnSettingsRegistered(int types) {
    LogInfo("The notification types allowed are {}", types);
    // Other bits do not matter: a mask of 6 (4 | 2) passes and 2 alone does not.
    PermissionResult.Raise((types & kRequiredTypes) == kRequiredTypes);
}

void LocalNotificationsIOS::Schedule(const std::string& text, std::int64_t seconds, const std::string& tag) {
    centre_.Schedule({text, tag, Calendar::UtcNow() + TimeSpan::FromSeconds(static_cast<double>(seconds))});
}

// True tells only that the question was put. The player's answer comes to the callback, which
// hands the delegate a mask of 6 or 0.
bool LocalNotificationsIOS::RequestAuthorization() {
    centre_.RequestAuthorization(lifetime_.Guard([](bool allowed) {
        AppDelegate::Instance->DidRegisterUserNotificationSettings(allowed ? kRegistrationTypes : 0);
    }));
    return true;
}

void LocalNotificationsIOS::Ready() {
    // Set before the loop, or `OnLocalNotification` would queue each notification again. The queue
    // is emptied by the exchange before the first event is raised, so a handler that calls `Ready`
    // again does not repeat them.
    ready_ = true;
    for (const LocalNotification& notification : std::exchange(pending_, {}))
        OnLocalNotification(notification);
}

void LocalNotificationsIOS::OnLocalNotification(const LocalNotification& notification) {
    if (!ready_) {
        pending_.push_back(notification);
        return;
    }
    const auto tag = notification.userInfo.find(kTagKey);
    // A notification without a tag is still announced, with an empty one.
    NotificationReceived.Raise(tag == notification.userInfo.end() ? std::string() : tag->second);
}

}  // namespace game
