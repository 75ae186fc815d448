#pragma once

#include "host/prelude.hpp"

namespace offers {
using namespace host;
}
