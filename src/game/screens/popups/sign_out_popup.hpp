#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"

namespace game {

/// Asks whether to log out of the social network, and does so. The opener closes it on Answered.
class SignOutPopup final : public ChoiceMessageScreen {
public:
    SignOutPopup();
};

}  // namespace game
