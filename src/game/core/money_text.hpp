#pragma once

#include <string>

namespace game {

/// An amount as the player reads it: 1234567 is "1,234,567".
std::string MoneyText(int amount);

}  // namespace game
