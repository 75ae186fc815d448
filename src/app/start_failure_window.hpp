#pragma once

#include <string>

namespace app {

/// Says in a window why the game could not start, where there is a display: started from the desktop, the
/// game has no terminal to say it on. Returns once the player has closed it, at once when there is no
/// display.
void ShowStartFailure(bool headless, const std::string& message);

}  // namespace app
