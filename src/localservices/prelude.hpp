#pragma once

#include "base/prelude.hpp"

namespace localservices {
using namespace base;
}
