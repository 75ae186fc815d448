/*
 * Formats amounts with the shared thousands grouping, adding no currency sign.
 */
#include "game/core/money_text.hpp"

#include "base/format_text.hpp"

namespace game {

std::string MoneyText(int amount) {
    return base::GroupThousands(amount);
}

}  // namespace game
