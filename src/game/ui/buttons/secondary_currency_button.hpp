#pragma once

#include "game/ui/buttons/styled_button.hpp"

namespace game {

/// The gem balance, kept in step with the wallet.
class SecondaryCurrencyButton final : public StyledButton {
public:
    SecondaryCurrencyButton(bool pressTint, bool showAddBox);

    /// Stops following the wallet.
    void Release() { lifetime_.Clear(); }

private:
    void OnBalanceChanged();
};

}  // namespace game
