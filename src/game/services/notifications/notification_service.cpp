/*
 * Keeps the platform's scheduled reminders in step with the player's switch, the permission, the
 * configured delays and the player's activity. Whatever changes one of these calls
 * RequestReschedule, which gathers the requests into one scheduler callback; Reschedule then
 * cancels everything and schedules the reminders anew. The delays come from FuseService, while the
 * switch and the prompt flag are saved and loaded through Write and Read.
 */
#include "game/services/notifications/notification_service.hpp"

#include <limits>

#include "base/content_names.hpp"
#include "base/log.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "framework/game/game.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/core/save/save_coordinator.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace game {
namespace {

constexpr const char* kEnabledKey = "reminders.enabled";
constexpr const char* kPromptShownKey = "reminders.promptShown";
// Indexed together with delayMinutes_, so there must be a tag for each delay.
constexpr std::array kReminderTags = {"first", "second", "third"};
constexpr std::int64_t kSecondsPerMinute = 60;

}  // namespace

NotificationService::NotificationService(Game& game) : PassiveComponent(game) {
    // Stands for "practically never" until ApplyConfiguration puts the configured delays in place.
    delayMinutes_.fill(std::numeric_limits<int>::max());
    Read(NullKeyValueStore::Instance);
}

void NotificationService::Initialize() {
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe(
        std::bind_front(&NotificationService::ApplyConfiguration, this));
    // The event only tells of later changes, so the present configuration is applied by hand.
    ApplyConfiguration(FuseService::Instance->GetConfiguration());

    if (platform_) return;
    platform_ = PlatformFactory::Current().notifications.Create();
    if (!platform_) return;
    LogInfo("Reminders go through the platform's notifications");
    lifetime_ += GetGame().Activated.Subscribe(std::bind_front(&NotificationService::OnGameActivated, this));
    lifetime_ += platform_->NotificationReceived.Subscribe(
        std::bind_front(&NotificationService::OnNotificationReceived, this));
    lifetime_ += platform_->PermissionResult.Subscribe(
        std::bind_front(&NotificationService::OnPermissionResult, this));
    // Comes last, because what it delivers needs the handlers above to be subscribed.
    platform_->Ready();
}

void NotificationService::Dispose() {
    lifetime_.Clear();
    platform_.reset();
}

void NotificationService::RequestAuthorization() {
    if (!platform_) return;
    authorizationRequested_ = true;
    platform_->RequestAuthorization();
}

void NotificationService::SetEnabled(bool enabled) {
    // Where there is a platform but no permission, switching on is stored as off. Without a
    // platform the wish is kept as given.
    remindersOn_ = enabled && (!platform_ || IsAuthorized());
    RequestReschedule();
}

void NotificationService::ApplyConfiguration(const IConfigurationSource& source) {
    int offset = 0;
    // The delays are read from consecutive ids: FirstReminderMinutes, then + 1 and + 2.
    for (int& delay : delayMinutes_) delay = source.GetInt(ConfigId::FirstReminderMinutes + offset++);
    RequestReschedule();
}

void NotificationService::RequestReschedule() {
    // The scheduler is checked first, so that a request made without one does not leave the flag
    // set and block later requests.
    if (!EngineServices::Scheduler || std::exchange(reschedulePending_, true)) return;
    lifetime_ += EngineServices::Scheduler->After(
        TimeSpan::Zero(), std::bind_front(&NotificationService::RunPendingReschedule, this));
}

void NotificationService::RunPendingReschedule() {
    // The flag is cleared before the work, so a request made during Reschedule gets a callback of
    // its own.
    if (std::exchange(reschedulePending_, false)) Reschedule();
}

void NotificationService::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& /*userWriter*/) {
    sharedWriter.SetBoolean(kEnabledKey, remindersOn_);
    sharedWriter.SetBoolean(kPromptShownKey, promptShown_);
}

void NotificationService::Read(IKeyValueReader& reader) {
    reader.TryGetBoolean(kEnabledKey, remindersOn_, true);
    reader.TryGetBoolean(kPromptShownKey, promptShown_, false);
    RequestReschedule();
}

void NotificationService::Reschedule() {
    // Until the save is loaded the player's switch is not known, so reminders scheduled earlier
    // are left alone.
    if (!platform_ || !SaveCoordinator::Instance->IsLoaded()) return;
    // Cancelling comes before the check of the switch, so that switching reminders off also
    // removes those already scheduled.
    platform_->CancelAll();
    if (!IsEnabled()) return;

    const std::string text = Translate("Your daily reward and a new bonus level are waiting!"_text);
    for (std::size_t i = 0; i < delayMinutes_.size(); ++i) {
        // One that fell due at once would reschedule itself for ever.
        if (delayMinutes_[i] > 0)
            platform_->Schedule(text, delayMinutes_[i] * kSecondsPerMinute, kReminderTags[i]);
    }
}

// The player may have changed the permission while away.
void NotificationService::OnGameActivated() {
    // While the prompt is still open, this would pass for the player's refusal.
    if (!authorizationRequested_) OnPermissionResult(IsAuthorized());
    RequestReschedule();
}

void NotificationService::OnNotificationReceived(const std::string& tag) {
    LogInfo("The {} reminder has arrived", tag);
    // Starts the count again for all the reminders, including the one that has just arrived.
    RequestReschedule();
}

void NotificationService::OnPermissionResult(bool granted) {
    // Only an answer to RequestAuthorization finds the flag set. Clearing it here keeps later
    // reports from OnGameActivated from changing the switch or showing the alert again.
    if (std::exchange(authorizationRequested_, false)) {
        LogInfo("Notifications were {}", granted ? "allowed" : "refused");
        remindersOn_ = true;  // so that allowing them later is enough
        if (!granted) {
            PlatformCommands::Instance->ShowAlert(
                Translate("Reminders need your permission for notifications."_text));
        }
    }
    PermissionChanged.Raise(granted);
    RequestReschedule();
}

}  // namespace game
