#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

class CarCatalogEntry;

/// Announces a car that the player has won.
class CarEntryDialog : public MessageDialogBase {
public:
    explicit CarEntryDialog(const CarCatalogEntry& car);
};

}  // namespace game
