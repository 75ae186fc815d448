/*
 * Builds the settings menu as a grid of switches and links, and keeps it in step with the state it
 * shows. The constructor creates the rows in display order, and each switch pairs a reader with a
 * writer. A player's toggle runs the writer and then saves the game. In the other direction,
 * Refresh pulls the current state through the readers, hides rows that don't apply and lays the
 * rest out again. It runs when the screen is shown and again when the notification permission or
 * the Facebook state changes.
 */
#include "game/screens/settings/settings_screen.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/ui/controls/toggle_button.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/audio/music_player.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/settings.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/sign_out_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/notifications/notification_service.hpp"
#include "game/services/platform/platform_feature_service.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/ui/rows/icon_row_button.hpp"
#include "game/ui/rows/toggle_icon_row_button.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr int kColumns = 2;
constexpr Vector2 kGap{20, 12};  // units

Settings& GetSettings() {
    return GameManager::Instance->GetSettings();
}

// Turning sound off stops what is playing first and disables the audio manager last. The other
// order would leave current sounds running.
void SetSound(bool on) {
    GetSettings().soundOn = on;
    // Once sound is off, even a request to stop is dropped.
    if (!on) AudioManager::Instance->StopAll();
    AudioManager::Instance->SetSoundEnabled(on);
}

// Turning music on starts a track at once, so the player hears the effect without leaving the
// screen.
void SetMusic(bool on) {
    GetSettings().musicOn = on;
    if (on) {
        MusicPlayer::Instance->PlayNext();
    } else {
        MusicPlayer::Instance->Stop();
    }
}

// The vibration setting is stored in featureSwitch, the same field that the row's reader uses.
// Turning it on vibrates once, as an immediate sample.
void SetVibration(bool on) {
    GetSettings().featureSwitch = on;
    if (on) PlatformFeatureService::Instance->Vibrate();
}

// The choice is stored before permission is requested. The request is made only when reminders go
// on without authorization, so turning them off never prompts.
void SetReminders(bool on) {
    NotificationService& reminders = *NotificationService::Instance;
    reminders.SetEnabled(on);
    if (on && !reminders.IsAuthorized()) reminders.RequestAuthorization();
}

}  // namespace

// The order of these calls is the order of the rows in the grid. Only the vibration and sign-out
// rows are kept in members, because Refresh shows or hides them.
SettingsScreen::SettingsScreen() : MenuScreenBase(ScreenNames::kSettings, "Settings"_text) {
    AddSwitch(
        "Sound", "icon_sound"_region, "Sound"_text, [] { return GetSettings().soundOn; }, SetSound);
    AddSwitch(
        "Music", "icon_music"_region, "Music"_text, [] { return GetSettings().musicOn; }, SetMusic);
    AddLink("Controls", "icon_controls"_region, "Controls"_text,
            [this] { NavigateTo(ScreenNames::kControls); });
    AddLink("Language", "icon_globe"_region, "Language"_text, [this] { NavigateTo(ScreenNames::kLanguage); });
    vibration_ = AddSwitch(
        "Vibration", "icon_vibration"_region, "Vibration"_text, [] { return GetSettings().featureSwitch; },
        SetVibration);
    AddSwitch(
        "Reminders", "icon_reminders"_region, "Reminders"_text,
        [] { return NotificationService::Instance->IsEnabled(); }, SetReminders);
    AddSwitch(
        "Effects", "icon_effects"_region, "Effects"_text, [] { return GetSettings().ambienceEnabled; },
        [](bool on) { GetSettings().ambienceEnabled = on; });
    AddLink("About", "icon_about"_region, "About"_text, [this] { NavigateTo(ScreenNames::kAbout); });
    signOut_ = AddLink("SignOut", "icon_sign_out"_region, "Log out"_text,
                       [this] { lifetime_ += OpenQuestion(std::make_shared<SignOutPopup>()); });
}

// The Refresh at the end picks up whatever changed while the screen was not listening; the two
// subscriptions cover later changes.
void SettingsScreen::OnShown() {
    whileShown_ += NotificationService::Instance->PermissionChanged.Subscribe([this] { Refresh(); });
    whileShown_ += FacebookService::Instance->StateChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

UiElementPtr SettingsScreen::AddSwitch(const char* name, const char* icon, const char* textKey,
                                       std::function<bool()> read, std::function<void(bool)> write) {
    const auto row = GetContent().Add<ToggleIconRowButton>(name, icon, textKey);
    lifetime_ += row->Changed.Subscribe([this, write = std::move(write)](ToggleButton& sender) {
        // SetChecked in Refresh can come through here too. Without this check, merely displaying a
        // value would write it back, with side effects such as a vibration or a permission
        // request, and save the game.
        if (refreshing_) return;
        write(sender.IsChecked());
        GameManager::Instance->Save("setting changed");
    });
    switches_.push_back({row, std::move(read)});
    return rows_.emplace_back(row);
}

UiElementPtr SettingsScreen::AddLink(const char* name, const char* icon, const char* textKey,
                                     std::function<void()> action) {
    const auto row = GetContent().Add<IconRowButton>(name, icon, textKey);
    OnClick(*row, std::move(action));
    return rows_.emplace_back(row);
}

void SettingsScreen::Refresh() {
    refreshing_ = true;
    for (const Switch& each : switches_) each.row->SetChecked(each.read());
    refreshing_ = false;

    vibration_->SetVisible(PlatformFeatureService::Instance->IsAvailable());
    signOut_->SetVisible(FacebookService::Instance->IsLoggedIn());
    // Works on a copy, so that a row hidden now is still in rows_ and can return on a later
    // refresh. Hidden rows are dropped before the layout and leave no hole: without vibration,
    // Reminders moves from sixth place to fifth.
    std::vector<UiElementPtr> rows = rows_;
    std::erase_if(rows, [](const UiElementPtr& row) { return !row->IsSelfVisible(); });
    ArrangeGrid(rows, kColumns, kGap, Centred(GetContentCentre()));
    // Built from the same filtered rows and column count as the layout, so focus movement matches
    // what is on screen.
    contentGrid_ = ToFocusGrid(rows, kColumns);
}

}  // namespace game
