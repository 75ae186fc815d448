/*
 * Passes colours and size on to the styled button, then lays the icon over its centre under the
 * name "Icon".
 */
#include "game/ui/buttons/styled_icon_button.hpp"

#include <utility>

#include "game/ui/style/placement.hpp"

namespace game {

StyledIconButton::StyledIconButton(std::string_view iconRegion, Color normal, Color pressed, float width,
                                   float height, std::string name)
    : StyledButton(normal, pressed, {width, height}, std::move(name)) {
    AddImage(*this, iconRegion, CentredIn(*this))->SetName("Icon");
}

}  // namespace game
