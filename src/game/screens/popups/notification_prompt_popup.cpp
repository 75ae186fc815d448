/*
 * Puts a question to the player, keeps the offers away meanwhile, and passes an acceptance on to
 * the notification service.
 */
#include "game/screens/popups/notification_prompt_popup.hpp"

#include "base/content_names.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/services/notifications/notification_service.hpp"

namespace game {

NotificationPromptPopup::NotificationPromptPopup()
    : ChoiceMessageScreen("Would you like a reminder when new rewards are waiting?"_text,
                          "NotificationPromptPopup") {
    HideOffersWhileShown(*this, lifetime_);
    // Only acceptance has a handler here, so a refusal makes no request.
    lifetime_ += Accepted.Subscribe([] { NotificationService::Instance->RequestAuthorization(); });
}

}  // namespace game
