#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/image_element.hpp"
#include "game/ui/buttons/styled_button.hpp"

namespace game {

/// A blue settings row: a caption at the left, an icon at the right.
class IconRowButton final : public StyledButton {
public:
    IconRowButton(std::string name, std::string_view iconRegion, std::string_view textKey);
};

/// Gives a settings row its caption and its icon, and returns the icon.
std::shared_ptr<ImageElement> AddCaptionAndIcon(UiElement& row, std::string_view iconRegion,
                                                std::string_view textKey);

}  // namespace game
