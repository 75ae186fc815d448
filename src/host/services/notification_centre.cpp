/*
 * Keeps reminders by tag in a state file, together with the player's answer to the permission
 * prompt. A check repeats itself every ten seconds from construction on; it takes out what has
 * fallen due and raises Received with the latest. TakeDue can also be called directly, for what
 * fell due before the start. Changes to the reminders are written by a posted Save, the permission
 * at once.
 */
#include "host/services/notification_centre.hpp"

#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/main_thread.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace host {
namespace {

constexpr const char* kPermission = "permission";
constexpr const char* kAllowed = "allowed";
constexpr const char* kScheduled = "scheduled";  // tag to {text, due}
constexpr TimeSpan kCheckInterval = TimeSpan::FromSeconds(10);

}  // namespace

NotificationCentre::NotificationCentre() : state_(DataFolder::Get() / "host/notifications.json") {
    WatchTheClock();
}

bool NotificationCentre::IsAuthorized() {
    return FindBoolean(state_.GetTable(kPermission), kAllowed).value_or(false);
}

void NotificationCentre::RequestAuthorization(std::function<void(bool)> completion) {
    if (asking_) return;
    // Tests whether an answer exists, not what it is: a stored refusal completes with false and
    // brings no new prompt.
    if (FindBoolean(state_.GetTable(kPermission), kAllowed)) {
        lifetime_ +=
            MainThread::Post([this, completion = std::move(completion)] { completion(IsAuthorized()); });
        return;
    }
    asking_ = true;
    Host::Instance->GetModals().Present(CreateAlert(
        Host::Localize("Reminders"_text), Host::Localize("May the game keep reminders for you?"_text),
        {Host::Localize("Allow"_text), Host::Localize("Don't allow"_text)},
        [this, completion = std::move(completion)](int button) { Answer(button == 0, completion); }));
}

// The completion gets its value from the table in memory, so the choice holds for this run even
// when it could not be stored.
void NotificationCentre::Answer(bool allowed, const std::function<void(bool)>& completion) {
    asking_ = false;
    state_.GetTable(kPermission)[kAllowed] = allowed;
    Save();
    completion(IsAuthorized());
}

void NotificationCentre::Schedule(const Notification& notification) {
    state_.GetTable(kScheduled)[notification.tag] = {{"text", notification.text},
                                                     {"due", notification.dueUtc.GetTicks()}};
    SaveSoon();
}

void NotificationCentre::CancelAll() {
    if (state_.GetTable(kScheduled).empty()) return;
    state_.GetTable(kScheduled).clear();
    SaveSoon();
}

std::vector<Notification> NotificationCentre::GetScheduled() {
    std::vector<Notification> scheduled;
    for (const auto& [tag, entry] : state_.GetTable(kScheduled).items()) {
        scheduled.push_back({FindString(entry, "text").value_or(""), tag,
                             DateTime::FromTicks(FindInteger(entry, "due").value_or(0))});
    }
    return scheduled;
}

std::optional<Notification> NotificationCentre::TakeDue() {
    std::optional<Notification> latest;
    // GetScheduled returns a copy, so erasing from the table does not disturb the loop. With
    // reminders for 9:00 and 10:00, a call at 10:05 removes both and answers the second.
    for (const Notification& notification : GetScheduled()) {
        if (notification.dueUtc > Calendar::UtcNow()) continue;
        state_.GetTable(kScheduled).erase(notification.tag);
        if (!latest || notification.dueUtc > latest->dueUtc) latest = notification;
    }
    if (latest) SaveSoon();
    return latest;
}

void NotificationCentre::WatchTheClock() {
    lifetime_ += MainThread::PostAfter(kCheckInterval, [this] {
        // Set up again first, so the next check does not depend on what the handlers do.
        WatchTheClock();
        if (const auto due = TakeDue()) Received.Raise(*due);
    });
}

// The game cancels and schedules all its reminders together, which should be one write.
void NotificationCentre::SaveSoon() {
    // The assignment replaces a post that is still waiting, so a CancelAll and five Schedules in a
    // row end in one Save.
    saving_ = MainThread::Post([this] { Save(); });
}

void NotificationCentre::Save() {
    if (!state_.TrySave()) LogWarning("The reminders could not be stored");
}

}  // namespace host
