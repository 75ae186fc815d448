/*
 * Asks the component's game for the graphics device on each call.
 */
#include "framework/game/drawable_game_component.hpp"

#include "framework/game/game.hpp"

namespace framework {

GraphicsDevice& DrawableGameComponent::GetGraphicsDevice() const {
    return GetGame().GetGraphicsDevice();
}

}  // namespace framework
