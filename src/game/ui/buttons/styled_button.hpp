#pragma once

#include <string>

#include "engine/ui/controls/text_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// A text button on the style's nine-patch: the base of the toolkit's buttons and rows.
class StyledButton : public TextButton {
public:
    StyledButton(Color normal, Color pressed, Vector2 size, std::string name = {});
};

}  // namespace game
