#pragma once

#include <memory>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
}  // namespace engine

namespace game {

/// Adds the large, slowly turning rays at the centre of the screen, behind the element's other children.
std::shared_ptr<ImageElement> AddRays(UiElement& parent, float scale);

}  // namespace game
