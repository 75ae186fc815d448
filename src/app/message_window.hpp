#pragma once

#include <string>

namespace app {

/// Shows a message in a small window that the game draws itself, with its own font and a button: the title on
/// a band across the top, the message below it. Needs only the display. True once the player has closed it by
/// the button, Enter, Escape or the close box; false when no window could be opened.
bool ShowMessageWindow(const std::string& title, const std::string& message, const std::string& button);

/// Says in such a window why the game could not start, where there is a display: started from the desktop,
/// the game has no terminal to say it on. Returns once the player has closed it, at once when there is no
/// display.
void ShowStartFailure(bool headless, const std::string& message);

}  // namespace app
