#pragma once

#include <string>
#include <string_view>

#include "game/ui/buttons/styled_button.hpp"

namespace game {

/// A styled button with an icon at its centre.
class StyledIconButton : public StyledButton {
public:
    StyledIconButton(std::string_view iconRegion, Color normal, Color pressed, float width, float height,
                     std::string name = {});
};

}  // namespace game
