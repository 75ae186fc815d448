#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

/// Announces that the races are open.
class ShowcaseDialog : public MessageDialogBase {
public:
    ShowcaseDialog();
};

}  // namespace game
