#pragma once

#include "base/prelude.hpp"

namespace framework {
using namespace base;
}
