#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A band as wide as the screen, filled with copies of one picture. The last copy may stick out.
class TiledStrip : public UiElement {
public:
    TiledStrip(std::string_view regionName, std::string name);
};

}  // namespace game
