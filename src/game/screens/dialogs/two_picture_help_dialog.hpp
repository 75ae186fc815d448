#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

/// Explains the races and their prizes.
class TwoPictureHelpDialog : public MessageDialogBase {
public:
    TwoPictureHelpDialog();
};

}  // namespace game
