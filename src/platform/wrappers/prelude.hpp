#pragma once

#include "host/prelude.hpp"

namespace wrappers {
using namespace host;
}
