/*
 * Lays an icon over the centre of an image button and names it "Icon", so that it can be told from
 * other children.
 */
#include "game/ui/buttons/icon_image_button.hpp"

#include <utility>

#include "game/ui/style/placement.hpp"

namespace game {

IconImageButton::IconImageButton(std::string_view iconRegion, std::string_view normalRegion,
                                 std::string_view pressedRegion, std::string name)
    : ImageButton(normalRegion, pressedRegion, std::move(name)) {
    AddImage(*this, iconRegion, CentredIn(*this))->SetName("Icon");
}

}  // namespace game
