/*
 * Asks before logging out and does it on acceptance. With a known user the social profile takes
 * over; otherwise the steps are carried out here.
 */
#include "game/screens/popups/sign_out_popup.hpp"

#include "base/content_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/progression/user_save_sync.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/services/social/facebook_service.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {
namespace {

void SignOut() {
    // Saved first, while the user who is leaving has not yet been switched away.
    GameManager::Instance->Save("signing out");
    SocialProfile& profile = *SocialProfile::Instance;
    // Nothing waits for the task, and the steps below are skipped.
    if (profile.HasUser()) return profile.SignOutAsync().Forget();

    // The user was never fetched, so there is nothing to upload first.
    FacebookService::Instance->LogOut(false);
    FacebookService::Instance->Refresh();
    UserSaveSync::Instance->SwitchUser(UserSaveSync::kAnonymous);
    // Requested after the switch, so the menu is reloaded with the anonymous user in place.
    MainGame::Instance->RequestMenuReload();
}

}  // namespace

SignOutPopup::SignOutPopup()
    : ChoiceMessageScreen(
          "Log out? Your progress stays with your account, and comes back when you log in again."_text,
          "SignOutPopup") {
    HideOffersWhileShown(*this, lifetime_);
    lifetime_ += Accepted.Subscribe([] { SignOut(); });
}

}  // namespace game
