#pragma once

#include <SDL_scancode.h>

#include "framework/input/keys.hpp"

namespace framework {

/// The key at a place on the keyboard; None for those that the game has no use for.
Keys KeyAt(SDL_Scancode scancode);

}  // namespace framework
