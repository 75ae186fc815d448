#pragma once

#include <memory>
#include <string>

#include "game/prelude.hpp"

namespace engine {
class ElementGroup;
}  // namespace engine

namespace game {

/// An empty root element that covers the screen.
std::shared_ptr<ElementGroup> CreateSceneRoot(std::string name);
/// The same in the loading colour, for the scenes between the others.
std::shared_ptr<ElementGroup> CreateLoadingRoot(std::string name);

}  // namespace game
