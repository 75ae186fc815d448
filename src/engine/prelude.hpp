#pragma once

#include "framework/prelude.hpp"

namespace engine {
using namespace framework;
}
