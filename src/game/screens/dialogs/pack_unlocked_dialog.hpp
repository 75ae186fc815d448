#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

class LevelPack;

/// Announces that a pack of levels has opened.
class PackUnlockedDialog : public MessageDialogBase {
public:
    explicit PackUnlockedDialog(const LevelPack& pack);
};

}  // namespace game
