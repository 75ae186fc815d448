/*
 * Lays copies of a picture side by side until they cover the screen's width, and takes its height
 * from the picture.
 */
#include "game/screens/tiled_strip.hpp"

#include <utility>

#include "engine/ui/controls/image_element.hpp"
#include "game/ui/style/placement.hpp"

namespace game {

TiledStrip::TiledStrip(std::string_view regionName, std::string name) : UiElement(std::move(name)) {
    SetWidth(ScreenSize().x);
    // Each tile starts where the previous one ends. A strip 1000 wide with a 300-wide picture gets
    // tiles at 0, 300, 600 and 900, and the last reaches 1200.
    for (float x = 0; x < GetWidth();) {
        const auto tile = AddImage(*this, regionName, TopLeft(x, 0));
        if (tile->GetWidth() <= 0) break;  // a missing picture would never fill the strip
        x = tile->GetRight();
        SetHeight(tile->GetHeight());
    }
}

}  // namespace game
