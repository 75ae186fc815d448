#pragma once

#include "framework/prelude.hpp"

namespace host {
using namespace framework;
}
