#pragma once

#include <memory>

#include "game/ui/buttons/styled_button.hpp"

namespace game {

class IconTextPanel;

/// The coin balance, kept in step with the wallet, with a plus at its right end.
class CurrencyButton final : public StyledButton {
public:
    /// `plain` leaves out the tint of a press. What a tap does is the screen's to decide.
    explicit CurrencyButton(bool plain);

    /// Stops following the wallet.
    void Release() { lifetime_.Clear(); }

private:
    std::shared_ptr<IconTextPanel> readout_;
};

/// Adds the blue square with a plus to the right end of a balance button.
UiElementPtr AddPlusBox(UiElement& button);

}  // namespace game
