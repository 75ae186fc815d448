#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

/// Explains the album.
class PictureHelpDialog : public MessageDialogBase {
public:
    PictureHelpDialog();
};

}  // namespace game
