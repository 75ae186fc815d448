#pragma once

#include "game/prelude.hpp"

namespace app {
using namespace game;
}
