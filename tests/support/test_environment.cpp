#include <cstdlib>

namespace {

/// Every test program runs without a display or a sound card unless the caller names a driver.
const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Tests run side by side, so the software renderer gains nothing from a thread on every core.
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();

}  // namespace
