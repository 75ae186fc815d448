#pragma once

#include "host/prelude.hpp"

namespace bubblegui {
using namespace host;
}
