#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// An image button with an icon at its centre.
class IconImageButton final : public ImageButton {
public:
    IconImageButton(std::string_view iconRegion, std::string_view normalRegion,
                    std::string_view pressedRegion, std::string name = {});
};

}  // namespace game
