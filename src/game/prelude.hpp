#pragma once

#include "engine/prelude.hpp"

namespace game {
using namespace engine;
}
