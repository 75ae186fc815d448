#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"

namespace game {

/// Asks whether the player wants reminders; accepting asks the platform for its permission.
/// The opener closes it on Answered.
class NotificationPromptPopup final : public ChoiceMessageScreen {
public:
    NotificationPromptPopup();
};

}  // namespace game
