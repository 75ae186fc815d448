/*
 * Puts the version constant behind a function, so callers need only the header.
 */
#include "base/version.hpp"

namespace base {

const char* GetVersionText() {
    return BRELLIVANTOR_VERSION;
}

}  // namespace base
