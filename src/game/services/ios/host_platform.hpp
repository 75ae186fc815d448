#pragma once

#include "game/prelude.hpp"

namespace game {

/// Has the services make their platform objects on the host, for as long as the handle lives.
/// The host must exist, and outlive the game.
Subscription UseHostPlatform();

}  // namespace game
